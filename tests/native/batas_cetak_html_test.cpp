#include "inti/batas_cetak_html.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

TEST(BatasCetakHtmlTest, TiapTahapBerbatasDanAkhirnya) {
    struct Kasus {
        TahapCetak tahap;
        std::uint64_t lewat_muat;
        std::uint64_t batas;
        SaatHabis habis;
    };
    const Kasus kasus[] = {
        {TahapCetak::kosong, 0, 0, SaatHabis::abaikan},
        {TahapCetak::bangun, 0, 30000, SaatHabis::gagal},
        // Loading out of time is no failure: what is there is drawn.
        {TahapCetak::muat, 0, 10000, SaatHabis::ukur},
        // Measuring waits for what is left of the 10 s, and a little more for the answer.
        {TahapCetak::ukur, 0, 15000, SaatHabis::gagal},
        {TahapCetak::ukur, 4000, 11000, SaatHabis::gagal},
        {TahapCetak::ukur, 10000, 5000, SaatHabis::gagal},
        {TahapCetak::ukur, 60000, 5000, SaatHabis::gagal},
        {TahapCetak::gambar, 0, 20000, SaatHabis::gagal},
        {TahapCetak::cetak, 0, 120000, SaatHabis::gagal},
        {TahapCetak::tunda_gagal, 0, 1000, SaatHabis::gagal},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(static_cast<int>(c.tahap));
        EXPECT_EQ(batas_tahap(c.tahap, c.lewat_muat), c.batas);
        EXPECT_EQ(saat_waktu_habis(c.tahap), c.habis);
    }
}

TEST(BatasCetakHtmlTest, SisaMuat) {
    EXPECT_EQ(sisa_muat_ms(0), 10000u);
    EXPECT_EQ(sisa_muat_ms(9999), 1u);
    EXPECT_EQ(sisa_muat_ms(10000), 0u);
    EXPECT_EQ(sisa_muat_ms(UINT64_MAX), 0u);
}

}  // namespace
}  // namespace pelanto
