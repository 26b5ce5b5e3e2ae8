#include "perangkat/utf8_sah.h"

namespace pelanto {

bool utf8_sah(std::span<const std::uint8_t> bita) {
    std::size_t i = 0;
    const std::size_t n = bita.size();
    while (i < n) {
        const std::uint8_t b = bita[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t panjang;
        // The range of the second byte narrows where the first byte alone would allow an
        // overlong form (E0, F0), a surrogate (ED) or a code point above U+10FFFF (F4).
        std::uint8_t bawah = 0x80, atas = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            panjang = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            panjang = 3;
            if (b == 0xE0) bawah = 0xA0;
            if (b == 0xED) atas = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            panjang = 4;
            if (b == 0xF0) bawah = 0x90;
            if (b == 0xF4) atas = 0x8F;
        } else {
            return false;
        }
        if (n - i < panjang) return false;
        if (bita[i + 1] < bawah || bita[i + 1] > atas) return false;
        for (std::size_t j = 2; j < panjang; ++j)
            if ((bita[i + j] & 0xC0) != 0x80) return false;
        i += panjang;
    }
    return true;
}

}  // namespace pelanto
