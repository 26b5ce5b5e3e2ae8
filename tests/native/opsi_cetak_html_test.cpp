/*
 * Checks how the arguments of a print command become typed print options and the HTML text, or a
 * message in Indonesian saying what is wrong. Both parsers return a Hasil, which holds either a
 * value or a message, so refusals are compared by their exact text and accepted input field by
 * field. Refused options, accepted options with their defaults, and the HTML with its size limit
 * each have their own test.
 */
#include "perangkat/opsi_cetak_html.h"

#include <gtest/gtest.h>

#include <string>

namespace pelanto {
namespace {

using nlohmann::json;

// Places the options under "opsi" next to a printer id and an empty HTML text, so a row below
// needs to spell out only the options themselves.
Hasil<OpsiCetakHtml> urai(json opsi) { return urai_opsi_cetak_html({{"printerId", "x"}, {"html", ""}, {"opsi", opsi}}); }

TEST(OpsiCetakHtml, Ditolak) {
    // Most rows break one rule, so the message shows which check refused them. For titik, 580 lies
    // in range but 580 / 8 = 72.5; 248 and 840 are multiples of 8 just outside 256 to 832. An
    // explicit null is refused, both as the whole options value and for a single option, whereas
    // leaving it out gives the default.
    const std::pair<json, const char*> kasus[] = {
        {5, "Opsi cetak harus berupa objek."},
        {"raster", "Opsi cetak harus berupa objek."},
        {json::array(), "Opsi cetak harus berupa objek."},
        {nullptr, "Opsi cetak harus berupa objek."},
        {{{"lebarMM", 58}}, "Opsi cetak \"lebarMM\" tidak dikenal."},
        {{{"bukalaci", true}, {"cara", "x"}}, "Opsi cetak \"bukalaci\" tidak dikenal."},  // before any value
        {{{"cara", "Raster"}}, "Opsi cara harus \"raster\" atau \"driver\"."},
        {{{"cara", nullptr}}, "Opsi cara harus \"raster\" atau \"driver\"."},
        {{{"cara", "pdf"}, {"lebarMm", 1}}, "Opsi cara harus \"raster\" atau \"driver\"."},
        {{{"lebarMm", 72}}, "Opsi lebarMm harus 80 atau 58."},
        {{{"lebarMm", "80"}}, "Opsi lebarMm harus 80 atau 58."},
        {{{"lebarMm", 80.5}}, "Opsi lebarMm harus 80 atau 58."},
        {{{"lebarMm", true}}, "Opsi lebarMm harus 80 atau 58."},
        {{{"lebarMm", 80}, {"titik", 580}}, "Opsi titik harus kelipatan 8 dari 256 sampai 832."},
        {{{"titik", 248}}, "Opsi titik harus kelipatan 8 dari 256 sampai 832."},
        {{{"titik", 840}}, "Opsi titik harus kelipatan 8 dari 256 sampai 832."},
        {{{"titik", 576.5}}, "Opsi titik harus kelipatan 8 dari 256 sampai 832."},
        {{{"titik", -576}}, "Opsi titik harus kelipatan 8 dari 256 sampai 832."},
        {{{"titik", 1e300}}, "Opsi titik harus kelipatan 8 dari 256 sampai 832."},
        {{{"potong", "false"}}, "Opsi potong harus true atau false."},
        {{{"potong", 0}}, "Opsi potong harus true atau false."},
        {{{"bukaLaci", 1}}, "Opsi bukaLaci harus true atau false."},
        {{{"lanskap", nullptr}}, "Opsi lanskap harus true atau false."},
        {{{"kertas", "a4"}}, "Opsi kertas harus \"A4\", \"A5\", atau \"Letter\"."},
        {{{"kertas", "Legal"}}, "Opsi kertas harus \"A4\", \"A5\", atau \"Letter\"."},
        {{{"salinan", 0}}, "Opsi salinan harus bilangan bulat 1 sampai 99."},
        {{{"salinan", 100}}, "Opsi salinan harus bilangan bulat 1 sampai 99."},
        {{{"salinan", 1.5}}, "Opsi salinan harus bilangan bulat 1 sampai 99."},
        {{{"salinan", "2"}}, "Opsi salinan harus bilangan bulat 1 sampai 99."},
        {{{"marginMm", -0.1}}, "Opsi marginMm harus angka 0 sampai 50."},
        {{{"marginMm", 50.01}}, "Opsi marginMm harus angka 0 sampai 50."},
        {{{"marginMm", "10"}}, "Opsi marginMm harus angka 0 sampai 50."},
        {{{"marginMm", false}}, "Opsi marginMm harus angka 0 sampai 50."},
    };
    for (const auto& [opsi, pesan] : kasus) {
        const auto hasil = urai(opsi);
        // ASSERT stops at an accepted row, so pesan() is read only from a refusal.
        ASSERT_FALSE(hasil) << opsi.dump();
        EXPECT_EQ(hasil.pesan(), pesan) << opsi.dump();
    }
}

TEST(OpsiCetakHtml, Diterima) {
    // Missing, empty: every default.
    for (const json& argumen : {json{{"html", ""}}, json{{"opsi", json::object()}}, json("bukan objek")}) {
        // The last argument is a plain string instead of an object: it too gives the defaults,
        // since this parser leaves complaints about the argument as a whole to others.
        const auto o = urai_opsi_cetak_html(argumen);
        ASSERT_TRUE(o) << argumen.dump();
        EXPECT_EQ(o.nilai().cara, CaraCetakHtml::raster);
        EXPECT_EQ(o.nilai().lebar_titik, 576u);
        EXPECT_TRUE(o.nilai().potong);
        EXPECT_FALSE(o.nilai().buka_laci);
        EXPECT_EQ(o.nilai().kertas, KertasDriver::a4);
        EXPECT_EQ(o.nilai().salinan, 1u);
        EXPECT_FALSE(o.nilai().lanskap);
        EXPECT_EQ(o.nilai().margin_mm, 10.0);
    }
    struct Kasus {
        json opsi;
        std::uint32_t lebar_titik;
    };
    // Without titik the paper width picks the dots: 58 gives 384 and 80 gives 576, also when
    // written as 80.0. When both are given, titik wins: 58 with 640 gives 640.
    for (const auto& [opsi, lebar] : {Kasus{{{"lebarMm", 58}}, 384}, Kasus{{{"lebarMm", 80.0}}, 576},
                                       Kasus{{{"titik", 256}}, 256}, Kasus{{{"titik", 832}, {"lebarMm", 58}}, 832},
                                       Kasus{{{"lebarMm", 58}, {"titik", 640}}, 640}}) {
        const auto o = urai(opsi);
        ASSERT_TRUE(o) << opsi.dump();
        EXPECT_EQ(o.nilai().lebar_titik, lebar) << opsi.dump();
    }
    // Every option set here differs from its default, so a field that was never read would show.
    const auto o = urai({{"cara", "driver"}, {"potong", false}, {"bukaLaci", true}, {"kertas", "Letter"},
                         {"salinan", 99}, {"lanskap", true}, {"marginMm", 12.5}});
    ASSERT_TRUE(o);
    EXPECT_EQ(o.nilai().cara, CaraCetakHtml::driver);
    EXPECT_FALSE(o.nilai().potong);
    EXPECT_TRUE(o.nilai().buka_laci);
    EXPECT_EQ(o.nilai().kertas, KertasDriver::letter);
    EXPECT_EQ(o.nilai().salinan, 99u);
    EXPECT_TRUE(o.nilai().lanskap);
    EXPECT_EQ(o.nilai().margin_mm, 12.5);
    // A margin of 0 and a copy count of 1.0 must be accepted for the paper size to be read, though
    // only the paper is compared.
    EXPECT_EQ(urai({{"kertas", "A5"}, {"marginMm", 0}, {"salinan", 1.0}}).nilai().kertas, KertasDriver::a5);
    EXPECT_EQ(urai({{"marginMm", 50}}).nilai().margin_mm, 50.0);
}

TEST(OpsiCetakHtml, Html) {
    EXPECT_EQ(urai_html_cetak({{"html", "<b>Rp</b>"}}).nilai(), "<b>Rp</b>");
    EXPECT_EQ(urai_html_cetak({{"html", ""}}).nilai(), "");
    // 2 MiB counted in UTF-8 bytes: 699,051 three-byte characters are over it.
    std::string rupiah;
    // 699,051 x 3 = 2,097,153 bytes, one more than the 2,097,152 of 2 MiB. Counted in characters
    // the text would be far below the limit.
    for (int i = 0; i < 699'051; ++i) rupiah += "\xE2\x82\xB9";
    EXPECT_EQ(urai_html_cetak({{"html", rupiah}}).pesan(), "HTML struk terlalu besar (lebih dari 2 MiB).");
    // A missing key, a value of another type and an argument that is no object share one message.
    for (const json& argumen : {json::object(), json{{"html", 5}}, json{{"html", nullptr}},
                                json{{"html", json::object()}}, json("html")})
        EXPECT_EQ(urai_html_cetak(argumen).pesan(), "HTML struk harus berupa teks.") << argumen.dump();
}

}  // namespace
}  // namespace pelanto
