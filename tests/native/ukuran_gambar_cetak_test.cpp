#include "inti/ukuran_gambar_cetak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelanto {
namespace {

TEST(UkuranGambarCetakTest, LebarTataLetak) {
    EXPECT_EQ(lebar_tata_letak_px(576), 272u);  // 72 mm printable on 80 mm paper
    EXPECT_EQ(lebar_tata_letak_px(384), 181u);  // 48 mm on 58 mm paper
    EXPECT_EQ(lebar_tata_letak_px(256), 120u);
    EXPECT_EQ(lebar_tata_letak_px(832), 393u);
}

TEST(UkuranGambarCetakTest, PotonganSelaluSelebarKertas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Kasus {
        std::uint32_t lebar_titik;
        double lebar_dok, tinggi_dok;
        std::uint32_t tinggi_titik;  // 0: too long
        double skala;
    };
    const double fisik = 8.0 * 25.4 / 96.0;
    const Kasus kasus[] = {
        // Narrower than the paper: physical size, 100 px tall is 212 dots (211.67 rounded up).
        {576, 272, 100, 212, fisik},
        {576, 200, 100, 212, fisik},
        {384, 181, 50, 106, fisik},
        // `width: 80mm` on the body: 302.36 px laid out, drawn scaled to 576 dots.
        {576, 302.36, 302.36, 576, 576 / 302.36},
        // `width: 58mm` on a 58 mm printer: 219.2 px.
        {384, 219.2, 100, 176, 384 / 219.2},
        // Exactly 2 m of paper fits; a dot more does not.
        {576, 272, 16000 / fisik, 16000, fisik},
        {576, 272, 16000.5 / fisik, 0, fisik},
        // A wide document fits the paper by being smaller, so it may fit 2 m where it would not
        // at full size.
        {576, 2 * 576 / fisik, 15000 / fisik, 7500, fisik / 2},
        // Nothing, or nonsense: one white row.
        {576, 0, 0, 1, fisik},
        {576, nan, nan, 1, fisik},
        {576, -5, -5, 1, fisik},
    };
    for (const auto& c : kasus) {
        const auto p = potong_gambar(c.lebar_titik, 16000, c.lebar_dok, c.tinggi_dok);
        SCOPED_TRACE(testing::Message() << c.lebar_titik << " " << c.lebar_dok << "x" << c.tinggi_dok);
        EXPECT_NEAR(p.skala, c.skala, 1e-9);
        EXPECT_NEAR(p.lebar_px * p.skala, c.lebar_titik, 1e-9);  // never cut, never narrower
        EXPECT_EQ(p.terlalu_panjang, c.tinggi_titik == 0);
        EXPECT_EQ(p.tinggi_titik, c.tinggi_titik);
        if (!p.terlalu_panjang) {
            EXPECT_NEAR(p.tinggi_px * p.skala, c.tinggi_titik, 1e-6);
        }
    }
}

}  // namespace
}  // namespace pelanto
