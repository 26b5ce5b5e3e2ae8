#pragma once
// The receipt data of `cetak`, checked before any printer is looked at.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "inti/hasil.h"

namespace pelanto {

// 524,288 × 4 / 3 rounded down, plus 8: room for the largest receipt and a little white
// space around it.
inline constexpr std::size_t BATAS_TEKS_CETAK = 699'058;
inline constexpr std::size_t BATAS_DATA_CETAK = 524'288;

// The receipt bytes of `data`, in this order: the text as received longer than
// BATAS_TEKS_CETAK bytes fails with "Data cetak terlalu besar." before any decoding;
// then white space is trimmed from both ends and the rest must be strict Base64 ("Data
// cetak tidak sah."); then more than BATAS_DATA_CETAK bytes fail with "Data cetak terlalu
// besar.".
Hasil<std::vector<std::uint8_t>> urai_data_cetak(std::string_view data);

}  // namespace pelanto
