#include "perangkat/nama_printer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "perangkat/utf16.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

using Daftar = std::vector<std::string>;

TEST(NamaPrinterTest, SaringDanUrutkanMenurutBita) {
    struct Kasus {
        std::vector<std::u16string> dari_windows;
        Daftar harapan;
    };
    const Kasus kasus[] = {
        {{}, {}},
        {{u"epson", u"Epson", u"EPSON 2"}, {"EPSON 2", "Epson", "epson"}},
        {{u"alpha", u"Zeta", u"Beta"}, {"Beta", "Zeta", "alpha"}},  // not the locale's order
        // Bytes compare unsigned: every non-ASCII name comes after every ASCII one.
        {{u"Ölf", u"Émile", u"zeta", u"Kasir \U0001F35C"}, {"Kasir \U0001F35C", "zeta", "Émile", "Ölf"}},
        {{u"Kasir 2", u"Kasir", u"Kasi"}, {"Kasi", "Kasir", "Kasir 2"}},  // a prefix first
        {{u"A", u"B", u"A"}, {"A", "A", "B"}},                           // equal names are not merged
        {{u"\\\\SERVER\\Kasir", u"Kasir", u"\\Satu", u"\\\\"}, {"Kasir", "\\Satu"}},
        // Unpaired surrogates: high at the end, high before a non-low, a lone low.
        {{u"Dapur\xD83C", u"\xD83C" u"Bar", u"\xDF5C", u"Bar \xD83C\xDF5C"}, {"Bar \U0001F35C"}},
        {{u"", u"Kasir"}, {"", "Kasir"}},
    };
    for (const auto& k : kasus) {
        PrinterPalsu printer(k.dari_windows);
        auto hasil = nama_printer_windows(printer);
        ASSERT_TRUE(hasil.ok());
        EXPECT_EQ(hasil.nilai(), k.harapan);
    }
}

TEST(NamaPrinterTest, GagalMembacaDaftar) {
    PrinterPalsu printer;
    printer.daftar = std::nullopt;
    auto hasil = nama_printer_windows(printer);
    ASSERT_FALSE(hasil.ok());
    EXPECT_EQ(hasil.pesan(), "Gagal membaca daftar printer Windows.");
}

TEST(NamaPrinterTest, JsonRingkasUrutanAnggotaDanEscape) {
    EXPECT_EQ(tulis_daftar_printer({}), "[]");
    EXPECT_EQ(tulis_daftar_printer({"Kasir Depan"}),
              R"([{"id":"usb:Kasir Depan","nama":"Kasir Depan","jenis":"usb"}])");
    const Daftar aneh{"Struk \"A\"\\B", "Tab\tBaris\nC\x01", "Dapur \U0001F35C/é"};
    EXPECT_EQ(tulis_daftar_printer(aneh),
              R"([{"id":"usb:Struk \"A\"\\B","nama":"Struk \"A\"\\B","jenis":"usb"},)"
              R"({"id":"usb:Tab\tBaris\nC\u0001","nama":"Tab\tBaris\nC\u0001","jenis":"usb"},)"
              "{\"id\":\"usb:Dapur \U0001F35C/é\",\"nama\":\"Dapur \U0001F35C/é\",\"jenis\":\"usb\"}]");
    // What the page reads back is the name unchanged.
    const auto dibaca = nlohmann::json::parse(tulis_daftar_printer(aneh));
    for (std::size_t i = 0; i < aneh.size(); ++i) {
        EXPECT_EQ(dibaca[i]["nama"], aneh[i]);
        EXPECT_EQ(dibaca[i]["id"], "usb:" + aneh[i]);
    }
}

TEST(Utf16Test, BolakBalik) {
    const std::u16string kasus[] = {u"", u"Kasir", u"é", u"\u20AC", u"\uFFFF", u"\U00010000", u"\U0010FFFF",
                                    u"Kasir \U0001F35C Dapur"};
    for (const auto& k : kasus) {
        auto utf8 = utf16_ke_utf8(k);
        ASSERT_TRUE(utf8);
        EXPECT_EQ(utf8_ke_utf16(*utf8), k);
    }
    // Bytes that are not UTF-8 never turn into a character some valid name could hold.
    const std::pair<std::string, std::u16string> rusak[] = {
        {"\xC3", u"\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong "/"
        {"\xED\xA0\xBC", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a\xE2\x82", u"a\uFFFD\uFFFD"},
    };
    for (const auto& [utf8, harapan] : rusak) EXPECT_EQ(utf8_ke_utf16(utf8), harapan);
}

}  // namespace
}  // namespace pelanto
