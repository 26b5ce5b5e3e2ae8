#include "inti/tata_jendela.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

TEST(TataJendelaTest, UkuranMinimumMengikutiDpi) {
    struct Kasus {
        unsigned dpi;
        Ukuran diharapkan;
    };
    const Kasus kasus[] = {
        {96, {360, 560}},   // 100 %
        {120, {450, 700}},  // 125 %
        {144, {540, 840}},  // 150 %: the figure a cashier's 150 % display gets
        {168, {630, 980}},  // 175 %
        {192, {720, 1120}}, // 200 %
        {288, {1080, 1680}},
        {0, {360, 560}},    // the DPI query failed: unscaled, never a zero-sized minimum
        {97, {364, 566}},   // 363.75 and 565.83 round to the nearest pixel, not down
        {100, {375, 583}},  // 583.33 rounds down
    };
    for (const auto& k : kasus)
        EXPECT_EQ(skala_dpi(UKURAN_KLIEN_MINIMUM, k.dpi), k.diharapkan) << "dpi " << k.dpi;
}

TEST(TataJendelaTest, UkuranAwalMengikutiDpi) {
    EXPECT_EQ(skala_dpi(UKURAN_KLIEN_AWAL, 96), (Ukuran{1280, 800}));
    EXPECT_EQ(skala_dpi(UKURAN_KLIEN_AWAL, 144), (Ukuran{1920, 1200}));
    EXPECT_EQ(skala_dpi(UKURAN_KLIEN_AWAL, 120), (Ukuran{1600, 1000}));
}

TEST(TataJendelaTest, PembulatanSetengahKeAtas) {
    // 1 logical pixel at 144 DPI is 1.5 physical pixels: Windows' MulDiv gives 2.
    EXPECT_EQ(skala_dpi(1, 144), 2);
    EXPECT_EQ(skala_dpi(3, 144), 5);
    EXPECT_EQ(skala_dpi(0, 144), 0);
}

TEST(TataJendelaTest, UkuranIkon) {
    const std::pair<int, int> kasus[] = {{32, 32}, {48, 48}, {64, 64}, {0, 32}, {-1, 32}, {1, 1}};
    for (auto [metrik, diharapkan] : kasus) EXPECT_EQ(ukuran_ikon_besar(metrik), diharapkan) << metrik;
}

TEST(TataJendelaTest, JendelaPertamaMuatDiAreaKerja) {
    // Window sizes as Windows 10 frames a 1280 x 800 client area at 100 % (1296 x 839) and
    // 1920 x 1200 at 150 % (1936 x 1243), with minimums 376 x 599 and 556 x 883.
    struct Kasus {
        const char* nama;
        Persegi usulan;
        Ukuran ukuran, minimum;
        Persegi area, diharapkan;
    };
    const Kasus kasus[] = {
        {"large screen: size and place kept", {26, 26, 0, 0}, {1296, 839}, {376, 599}, {0, 0, 2400, 1560},
         {26, 26, 1322, 865}},
        {"1366 x 768: width kept, height shrinks, moved up", {26, 26, 0, 0}, {1296, 839}, {376, 599},
         {0, 0, 1366, 728}, {26, 0, 1322, 728}},
        {"1024 x 768: both shrink", {26, 26, 0, 0}, {1296, 839}, {376, 599}, {0, 0, 1024, 728}, {0, 0, 1024, 728}},
        {"1920 x 1080 at 150 %", {39, 39, 0, 0}, {1936, 1243}, {556, 883}, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}},
        {"fits, but placed past the right edge", {1000, 50, 0, 0}, {1296, 839}, {376, 599}, {0, 0, 1366, 1000},
         {70, 50, 1366, 889}},
        {"smaller than the minimum: minimum, top-left on the area", {39, 39, 0, 0}, {1936, 1243}, {556, 883},
         {0, 0, 1024, 728}, {0, 0, 1024, 883}},
        {"a monitor right of the first, taskbar at its top", {100, 100, 0, 0}, {1296, 839}, {376, 599},
         {1920, 40, 3286, 768}, {1920, 40, 3216, 768}},
    };
    for (const auto& k : kasus) {
        Persegi usulan = k.usulan;
        usulan.kanan = usulan.kiri + k.ukuran.lebar;
        usulan.bawah = usulan.atas + k.ukuran.tinggi;
        EXPECT_EQ(tempatkan_jendela(usulan, k.ukuran, k.minimum, k.area), k.diharapkan) << k.nama;
    }
}

TEST(TataJendelaTest, LangkahLayarPenuh) {
    EXPECT_EQ(langkah_layar_penuh(false, true), LangkahLayarPenuh::masuk);
    EXPECT_EQ(langkah_layar_penuh(true, false), LangkahLayarPenuh::keluar);
    // Entering twice must keep the placement saved the first time.
    EXPECT_EQ(langkah_layar_penuh(true, true), LangkahLayarPenuh::tetap);
    EXPECT_EQ(langkah_layar_penuh(false, false), LangkahLayarPenuh::tetap);
}

}  // namespace
}  // namespace pelanto
