/*
 * Checks that baris_catatan turns a local time and an event text into exactly one log line: a
 * fixed-width time stamp, the cleaned text, then CR LF. The tests cover the stamp, the cleaning of
 * control characters and broken UTF-8, and the shortening of long events. utf8_sah is an
 * independent check that cleaning and cutting leave valid UTF-8.
 */
#include "inti/baris_catatan.h"

#include <gtest/gtest.h>

#include <string>

namespace pelanto {
namespace {

// The last two fields are milliseconds and the offset from UTC in minutes: 7 prints as .007 and 7
// * 60 as +07:00.
constexpr WaktuSetempat WIB{2026, 12, 16, 19, 5, 3, 7, 7 * 60};

// True when `s` is valid UTF-8 (shortest forms, no surrogates).
bool utf8_sah(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // Keeps the payload bits of the lead byte: for n = 3 the mask is 0x0F, so 0xE2 gives 2.
        char32_t k = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t j = 1; j < n; ++j) {
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) return false;
            k = (k << 6) | (s[i + j] & 0x3F);
        }
        // A value that fits a shorter form is overlong: C0 AF decodes to 0x2F, below the 0x80 a
        // two-byte form must reach.
        if ((n == 2 && k < 0x80) || (n == 3 && k < 0x800) || (n == 4 && k < 0x10000) || k > 0x10FFFF ||
            (k >= 0xD800 && k <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

TEST(BarisCatatanTest, WaktuDenganSelisihUtc) {
    struct Kasus {
        WaktuSetempat waktu;
        const char* awal;
    };
    const Kasus kasus[] = {
        {WIB, "2026-12-16 19:05:03.007 +07:00 "},
        {{2027, 1, 1, 0, 0, 0, 0, 0}, "2027-01-01 00:00:00.000 +00:00 "},
        {{2026, 3, 9, 23, 59, 59, 999, -(3 * 60 + 30)}, "2026-03-09 23:59:59.999 -03:30 "},
        {{2026, 7, 1, 8, 0, 0, 500, 5 * 60 + 45}, "2026-07-01 08:00:00.500 +05:45 "},
    };
    for (const auto& k : kasus) EXPECT_EQ(baris_catatan(k.waktu, "x"), std::string(k.awal) + "x\r\n");
}

TEST(BarisCatatanTest, SatuBarisUtf8ApaPunIsinya) {
    struct Kasus {
        const char* nama;
        std::string peristiwa;
        std::string diharapkan;
    };
    // Each control character or separator becomes one space, so CR LF gives two, while each
    // undecodable byte becomes its own U+FFFD (EF BF BD). Literals are split after an escape such
    // as \x80 because a following b would be read as another hex digit.
    const Kasus kasus[] = {
        {"plain Indonesian", "perintah cetak gagal: Printer tidak ditemukan.",
         "perintah cetak gagal: Printer tidak ditemukan."},
        {"line breaks and tabs", "a\r\nb\tc\nd", "a  b c d"},
        {"other controls", std::string("a\0b\x1b[2Jc\x7f", 9), "a b [2Jc "},
        {"C1 control and line separators", "a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d", "a b c d"},
        {"multi-byte text kept", "kasir \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "kasir \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"stray continuation byte", "a\x80" "b", "a\xEF\xBF\xBD" "b"},
        {"overlong slash", "a\xC0\xAF" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
        {"surrogate half", "a\xED\xA0\x80" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
        {"cut-off sequence at the end", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"empty event", "", ""},
    };
    for (const auto& k : kasus) {
        const std::string baris = baris_catatan(WIB, k.peristiwa);
        // The stamp takes 31 bytes: date 10, time 12, offset 6 and three spaces.
        EXPECT_EQ(baris.substr(31), k.diharapkan + "\r\n") << k.nama;
        EXPECT_TRUE(utf8_sah(baris)) << k.nama;
    }
}

TEST(BarisCatatanTest, PeristiwaPanjangDipotongPadaBatasKarakter) {
    // Filled with 3-byte characters so the limit falls inside one, at each of its bytes.
    for (std::size_t geser = 0; geser < 3; ++geser) {
        std::string peristiwa(geser, 'a');
        while (peristiwa.size() < 3 * PANJANG_PERISTIWA_MAKS) peristiwa += "\xE2\x82\xAC";
        const std::string baris = baris_catatan(WIB, peristiwa);
        const std::string isi = baris.substr(31, baris.size() - 31 - 2);
        // The slack of 3 is the size of the ellipsis in bytes, E2 80 A6, the same as one filler
        // character.
        EXPECT_LE(isi.size(), PANJANG_PERISTIWA_MAKS + 3) << geser;
        EXPECT_GE(isi.size(), PANJANG_PERISTIWA_MAKS - 3) << geser;
        EXPECT_TRUE(isi.ends_with("\xE2\x80\xA6")) << geser;
        EXPECT_TRUE(utf8_sah(baris)) << geser;
        EXPECT_EQ(baris.find('\n'), baris.size() - 1) << geser;
    }
    // At the limit exactly, nothing is cut.
    const std::string tepat(PANJANG_PERISTIWA_MAKS, 'x');
    EXPECT_EQ(baris_catatan(WIB, tepat).substr(31), tepat + "\r\n");
}

}  // namespace
}  // namespace pelanto
