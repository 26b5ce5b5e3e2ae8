#pragma once
// The line a start-up failure leaves on the standard error stream before the process ends
// with a failure status: "Pelanto Vuzoz gagal dijalankan: " followed by what failed. The
// support log gets the same text.

#include <cstdio>
#include <string>
#include <string_view>

#include "inti/catatan.h"

namespace pelanto {

inline constexpr std::string_view AWALAN_GAGAL_DIJALANKAN = "Pelanto Vuzoz gagal dijalankan: ";

// Writes the line in one piece where memory allows, so another thread's line cannot land
// inside it.
inline void tulis_gagal_dijalankan(std::string_view sebab, Catatan& catatan) noexcept {
    try {
        std::string baris(AWALAN_GAGAL_DIJALANKAN);
        baris += sebab;
        catatan.catat(baris);
        baris += '\n';
        std::fwrite(baris.data(), 1, baris.size(), stderr);
    } catch (...) {
        std::fwrite(AWALAN_GAGAL_DIJALANKAN.data(), 1, AWALAN_GAGAL_DIJALANKAN.size(), stderr);
        std::fwrite(sebab.data(), 1, sebab.size(), stderr);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

}  // namespace pelanto
