#pragma once
// The send loop of network printing, apart from the socket so that its arithmetic can be
// tested without one.

#include <algorithm>
#include <cstddef>

namespace pelanto {

// A send call takes its length as an int.
inline constexpr std::size_t BATAS_SATU_KIRIM = 2'147'483'647;

// Offers the bytes [awal, awal + jumlah) of a `panjang`-byte buffer to `kirim(awal, jumlah)`,
// at most BATAS_SATU_KIRIM at a time, advancing by what each call reports taken, until all
// are taken. True then; false as soon as a call takes nothing or fails (reports 0 or less,
// or more than it was offered). A failed call is not repeated. Zero bytes make no call.
template <class Kirim>
bool kirim_bertahap(std::size_t panjang, Kirim&& kirim) {
    std::size_t awal = 0;
    while (awal < panjang) {
        const auto jumlah = static_cast<int>(std::min(panjang - awal, BATAS_SATU_KIRIM));
        const int diterima = kirim(awal, jumlah);
        if (diterima <= 0 || diterima > jumlah) return false;
        awal += static_cast<std::size_t>(diterima);
    }
    return true;
}

}  // namespace pelanto
