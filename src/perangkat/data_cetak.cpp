/*
 * Checks receipt text and decodes it, with a size limit on each side of the decoding.
 */
#include "perangkat/data_cetak.h"

#include "perangkat/base64_ketat.h"

namespace pelanto {

Hasil<std::vector<std::uint8_t>> urai_data_cetak(std::string_view data) {
    if (data.size() > BATAS_TEKS_CETAK) return gagal("Data cetak terlalu besar.");
    auto bita = dekode_base64_ketat(buang_spasi_tepi(data));
    if (!bita) return gagal("Data cetak tidak sah.");
    // Still needed: 699,056 unpadded characters decode to 524,292 bytes, 4 too many.
    if (bita->size() > BATAS_DATA_CETAK) return gagal("Data cetak terlalu besar.");
    return std::move(*bita);
}

}  // namespace pelanto
