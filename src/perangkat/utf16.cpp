/*
 * Converts text between UTF-16 and UTF-8 one code point at a time, keeping no state between calls.
 * The two directions treat bad input differently: towards UTF-8 the first lone surrogate abandons
 * the whole result, while towards UTF-16 the decoder puts in a substitute and carries on, so it
 * has no failure to report.
 */
#include "perangkat/utf16.h"

namespace pelanto {
namespace {

// Does not check `c`: the caller must have ruled out surrogates and values above U+10FFFF. U+20AC
// becomes E2 82 AC.
void tulis_utf8(std::string& keluar, char32_t c) {
    if (c < 0x80) {
        keluar += static_cast<char>(c);
    } else if (c < 0x800) {
        keluar += static_cast<char>(0xC0 | (c >> 6));
        keluar += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        keluar += static_cast<char>(0xE0 | (c >> 12));
        keluar += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        keluar += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        keluar += static_cast<char>(0xF0 | (c >> 18));
        keluar += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        keluar += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        keluar += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool lanjutan(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::optional<std::string> utf16_ke_utf8(std::u16string_view teks) {
    std::string keluar;
    keluar.reserve(teks.size());
    for (std::size_t i = 0; i < teks.size(); ++i) {
        const char16_t u = teks[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= teks.size() || teks[i + 1] < 0xDC00 || teks[i + 1] > 0xDFFF) return std::nullopt;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (teks[i + 1] - 0xDC00);
            tulis_utf8(keluar, c);
            // The low half is used up; seen again, it would count as unpaired.
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;
        } else {
            tulis_utf8(keluar, u);
        }
    }
    return keluar;
}

std::u16string utf8_ke_utf16(std::string_view teks) {
    std::u16string keluar;
    // Enough for any input, as no sequence yields more units than it has bytes.
    keluar.reserve(teks.size());
    std::size_t i = 0;
    while (i < teks.size()) {
        const auto b0 = static_cast<unsigned char>(teks[i]);
        // These defaults stand when no branch accepts the sequence, so decoding resumes at the
        // very next byte: a final E2 82 gives two U+FFFD.
        char32_t c = 0xFFFD;
        std::size_t panjang = 1;
        auto b = [&](std::size_t k) { return static_cast<unsigned char>(teks[i + k]); };
        if (b0 < 0x80) {
            c = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < teks.size() && lanjutan(b(1))) {
            c = ((b0 & 0x1Fu) << 6) | (b(1) & 0x3Fu);
            panjang = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && i + 2 < teks.size() && lanjutan(b(1)) && lanjutan(b(2))) {
            const char32_t v = ((b0 & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
            // Refuses overlong forms and encoded surrogates: ED A0 80 decodes to 0xD800.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                c = v;
                panjang = 3;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && i + 3 < teks.size() && lanjutan(b(1)) && lanjutan(b(2)) &&
                   lanjutan(b(3))) {
            const char32_t v =
                ((b0 & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                c = v;
                panjang = 4;
            }
        }
        if (c >= 0x10000) {
            keluar += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            keluar += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            keluar += static_cast<char16_t>(c);
        }
        i += panjang;
    }
    return keluar;
}

}  // namespace pelanto
