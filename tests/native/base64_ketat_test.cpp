/*
 * Checks the strict Base64 path for print data, from trimming to decoding to size limits.
 * buang_spasi_tepi removes Unicode white space at the edges only, dekode_base64_ketat accepts just
 * what a standard encoder would write, and urai_data_cetak adds the limits and the messages. The
 * local utf8 and enkode helpers build the input, so the decoder is compared with an encoder
 * written separately from it.
 */
#include "perangkat/base64_ketat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "perangkat/data_cetak.h"

namespace pelanto {
namespace {

using Bita = std::vector<std::uint8_t>;

// Goes no further than three-byte forms, enough for the code points used here, the highest being
// U+FEFF. U+3000 becomes E3 80 80.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// A plain encoder, as a standard library writes Base64.
std::string enkode(const Bita& b) {
    static const char abjad[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    for (std::size_t i = 0; i < b.size(); i += 3) {
        // Missing bytes count as zero, so the leftover bits in the last symbol are zero, as the
        // strict decoder demands. A lone 'A' (0x41) gives v = 0x410000, the symbols Q and Q, then
        // two =.
        const std::uint32_t v = (b[i] << 16) | (i + 1 < b.size() ? b[i + 1] << 8 : 0) | (i + 2 < b.size() ? b[i + 2] : 0);
        s += abjad[(v >> 18) & 63];
        s += abjad[(v >> 12) & 63];
        s += i + 1 < b.size() ? abjad[(v >> 6) & 63] : '=';
        s += i + 2 < b.size() ? abjad[v & 63] : '=';
    }
    return s;
}

TEST(Base64KetatTest, SpasiUnicodeDiTepiSajaYangDibuang) {
    const char32_t spasi[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x2001,
                              0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                              0x2029, 0x202F, 0x205F, 0x3000};
    for (char32_t c : spasi) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const std::string s = utf8(c);
        EXPECT_EQ(buang_spasi_tepi(s + "QUJD" + s), "QUJD");
        // White space between symbols must survive trimming; refusing it is left to the decoder.
        EXPECT_EQ(buang_spasi_tepi(s + s + "QU" + s + "JD" + s + s), "QU" + s + "JD");
        EXPECT_EQ(buang_spasi_tepi(s), "");
    }
    // Look-alikes without the White_Space property stay, and so everything inside them.
    const char32_t bukan[] = {0x08, 0x0E, 0x1C, 0x1F, 0x84, 0x86, 0x9F, 0xAD, 0x180E, 0x200B,
                              0x200C, 0x200D, 0x2027, 0x202A, 0x202E, 0x2060, 0x205E, 0x3001, 0xFEFF};
    // Several of these sit right next to a real space, such as 0x84 and 0x86 around 0x85, which
    // catches a range that is one too wide. The plain spaces outside are still trimmed, and
    // trimming stops at the look-alike.
    for (char32_t c : bukan) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const std::string s = utf8(c);
        EXPECT_EQ(buang_spasi_tepi(" " + s + "QUJD" + s + " "), s + "QUJD" + s);
    }
    EXPECT_EQ(buang_spasi_tepi(""), "");
    // The explicit length of 6 keeps both NUL bytes in the view; NUL is not white space and stays.
    EXPECT_EQ(buang_spasi_tepi(std::string_view("\0QUJD\0", 6)), std::string_view("\0QUJD\0", 6));
}

TEST(Base64KetatTest, HanyaTeksYangDitulisEncoderStandar) {
    struct Kasus {
        std::string teks;
        std::optional<Bita> harapan;
    };
    // An empty text is a valid, empty result, distinct from nullopt. For the leftover bits, R is
    // 17 (010001): in "QR==" its low four bits carry no data but are not zero, while Q is 16
    // (010000) and passes. In "QUJ=" the low two bits of J, 9 (001001), fail the same way.
    const Kasus kasus[] = {
        {"", Bita{}},
        {"QQ==", Bita{'A'}},
        {"QUI=", Bita{'A', 'B'}},
        {"QUJD", Bita{'A', 'B', 'C'}},
        {"G0AAChtk", Bita{0x1B, 0x40, 0x00, 0x0A, 0x1B, 0x64}},
        {"AAAA", Bita{0, 0, 0}},
        {"+/+/", Bita{0xFB, 0xFF, 0xBF}},
        {"////", Bita{0xFF, 0xFF, 0xFF}},
        {"QUJDQQ==", Bita{'A', 'B', 'C', 'A'}},
        // Not a multiple of 4: unpadded, short or long padding.
        {"QQ", std::nullopt},
        {"QQ=", std::nullopt},
        {"QQ===", std::nullopt},
        {"QUJDQQ", std::nullopt},
        {"Q", std::nullopt},
        // Padding where a standard encoder never puts it.
        {"Q===", std::nullopt},  // a lone symbol in the last group
        {"====", std::nullopt},
        {"QQ=A", std::nullopt},
        {"Q=Q=", std::nullopt},
        {"QQ==QUJD", std::nullopt},
        {"QUI=QUJD", std::nullopt},
        {"=QUJ", std::nullopt},
        // Leftover bits that carry no data must be zero.
        {"QR==", std::nullopt},
        {"QX==", std::nullopt},
        {"QUJ=", std::nullopt},
        {"QUL=", std::nullopt},
        // Any other character, anywhere.
        {"-_-_", std::nullopt},
        {"QUJD-_==", std::nullopt},
        {"QU D", std::nullopt},
        {"QUJD\nQUJD", std::nullopt},
        {"QUJ\r", std::nullopt},
        {"QU\tD", std::nullopt},
        {std::string("QU\0D", 4), std::nullopt},
        {"QUJ\xC3", std::nullopt},
        {"\xEF\xBC\xA1QUJ", std::nullopt},  // full-width A
        {"QUJD.AAA", std::nullopt},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.teks);
        EXPECT_EQ(dekode_base64_ketat(k.teks), k.harapan);
    }
}

TEST(Base64KetatTest, SemuaNilaiBitaDanPanjangBolakBalik) {
    Bita semua;
    for (int i = 0; i < 256; ++i) semua.push_back(static_cast<std::uint8_t>(i));
    // Lengths 0 to 256 go through all three endings: no padding, one = and two.
    for (std::size_t n = 0; n <= semua.size(); ++n) {
        const Bita b(semua.begin(), semua.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(dekode_base64_ketat(enkode(b)), b) << n;
    }
    // Reversing moves the values that stood second in a group of three to third place and the
    // other way round.
    Bita mundur(semua.rbegin(), semua.rend());
    EXPECT_EQ(dekode_base64_ketat(enkode(mundur)), mundur);
}

// The text is measured as received, before trimming; the receipt after decoding.
TEST(DataCetakTest, BatasUkuran) {
    // 699,048 symbols are 174,762 full groups, or 524,286 bytes, 2 short of the 524,288 the
    // receipt may hold. A last group of "AAA=" adds 2 and just fits; "AAAA" adds 3 and is refused.
    const std::string nol_699048(699'048, 'A');
    struct Kasus {
        const char* nama;
        std::string data;
        const char* pesan;
        std::size_t panjang;
    };
    // The text limit is 699,058 bytes, 6 more than the 699,052 symbols of the largest receipt. It
    // is tested before the content: 699,059 exclamation marks are reported as too large, not as
    // invalid. A null pesan means success is expected, and panjang is compared only then.
    const Kasus kasus[] = {
        {"699,058 bytes with white space", nol_699048 + "AA==" + std::string(6, ' '), nullptr, 524'287},
        {"699,059 bytes, mostly white space", nol_699048 + "AA==" + std::string(7, ' '), "Data cetak terlalu besar.", 0},
        {"699,059 bytes that are not Base64", std::string(699'059, '!'), "Data cetak terlalu besar.", 0},
        {"699,058 bytes of white space", std::string(699'058, ' '), nullptr, 0},
        {"699,052 characters, no padding", nol_699048 + "AAAA", "Data cetak terlalu besar.", 0},
        {"699,052 characters, one =", nol_699048 + "AAA=", nullptr, 524'288},
        {"699,052 characters, two =", nol_699048 + "AA==", nullptr, 524'287},
        {"699,056 characters", nol_699048 + "AAAAAAAA", "Data cetak terlalu besar.", 0},
        {"invalid", "QUJD\nQUJD", "Data cetak tidak sah.", 0},
        {"url-safe", "G0A-", "Data cetak tidak sah.", 0},
        {"line break after", "G0AA\r\n", nullptr, 3},
        {"spaces before", "   G0AA", nullptr, 3},
        {"ideographic space only", "\xE3\x80\x80", nullptr, 0},
        {"empty", "", nullptr, 0},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        auto hasil = urai_data_cetak(k.data);
        if (k.pesan) {
            ASSERT_FALSE(hasil.ok());
            EXPECT_EQ(hasil.pesan(), k.pesan);
        } else {
            ASSERT_TRUE(hasil.ok()) << hasil.pesan();
            EXPECT_EQ(hasil.nilai().size(), k.panjang);
        }
    }
}

}  // namespace
}  // namespace pelanto
