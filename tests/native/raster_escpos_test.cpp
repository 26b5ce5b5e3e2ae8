#include "perangkat/raster_escpos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "perangkat/opsi_cetak_html.h"

namespace pelanto {
namespace {

using Bita = std::vector<std::uint8_t>;

GambarAbu polos(std::uint32_t lebar, std::uint32_t tinggi, std::uint8_t abu) {
    return GambarAbu{lebar, tinggi, std::vector<std::uint8_t>(std::size_t(lebar) * tinggi, abu)};
}

void isi(GambarAbu& g, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, std::uint8_t abu) {
    for (std::uint32_t y = y0; y < y1; ++y)
        for (std::uint32_t x = x0; x < x1; ++x) g.titik[std::size_t(y) * g.lebar + x] = abu;
}

bool hitam(const GambarHitamPutih& g, std::uint32_t x, std::uint32_t y) {
    return (g.bita[std::size_t(y) * g.bita_per_baris + x / 8] >> (7 - x % 8)) & 1;
}

// Black dots in [x0, x1) × [y0, y1).
std::uint32_t hitung_hitam(const GambarHitamPutih& g, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
                           std::uint32_t y1) {
    std::uint32_t n = 0;
    for (std::uint32_t y = y0; y < y1; ++y)
        for (std::uint32_t x = x0; x < x1; ++x) n += hitam(g, x, y);
    return n;
}

// A receipt line of anti-aliased "text": strokes 3 dots wide with a grey dot on each edge,
// like a glyph's stems drawn at 2.1 dots per CSS px.
void tulis_teks(GambarAbu& g, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
    for (std::uint32_t y = y0; y < y1; ++y)
        for (std::uint32_t x = x0; x + 5 <= x1; x += 7) {
            const std::uint8_t tepi = (y % 2) ? 96 : 176;  // the rasteriser's coverage varies along the edge
            g.titik[std::size_t(y) * g.lebar + x] = tepi;
            for (std::uint32_t i = 1; i <= 3; ++i) g.titik[std::size_t(y) * g.lebar + x + i] = 0;
            g.titik[std::size_t(y) * g.lebar + x + 4] = static_cast<std::uint8_t>(255 - tepi + 16);
        }
}

TEST(HitamPutih, TeksTetapTajamFotoTetapBernuansa) {
    GambarAbu g = polos(576, 96, 255);
    tulis_teks(g, 0, 0, 288, 32);        // text on white paper
    for (std::uint32_t y = 32; y < 96; ++y)  // a photo: a smooth left-to-right ramp
        for (std::uint32_t x = 288; x < 576; ++x) g.titik[std::size_t(y) * 576 + x] = static_cast<std::uint8_t>(x - 288 + 1 - (x - 288) / 9);
    isi(g, 0, 40, 64, 96, 128);     // a flat mid-grey box
    isi(g, 64, 40, 128, 96, 192);   // a light tint
    isi(g, 128, 40, 192, 96, 240);  // a barely-there zebra stripe
    isi(g, 192, 40, 256, 96, 16);   // near black
    const auto hp = hitam_putih(g);
    ASSERT_EQ(hp.bita_per_baris, 72u);
    ASSERT_EQ(hp.bita.size(), 72u * 96);

    // Text: exactly the cut at mid-grey, no dot of dither anywhere in it.
    for (std::uint32_t y = 0; y < 32; ++y)
        for (std::uint32_t x = 0; x < 288; ++x)
            ASSERT_EQ(hitam(hp, x, y), g.titik[std::size_t(y) * 576 + x] < AMBANG) << x << "," << y;
    EXPECT_EQ(hitung_hitam(hp, 288, 0, 576, 32), 0u);

    // Flat greys keep their shade as a share of black dots, spread over every pair of rows.
    struct Petak {
        std::uint32_t x0, x1;
        double bawah, atas;
    };
    for (const Petak& p : {Petak{0, 64, 0.45, 0.55}, Petak{64, 128, 0.19, 0.31}, Petak{128, 192, 0.0, 0.0},
                           Petak{192, 256, 1.0, 1.0}}) {
        SCOPED_TRACE(p.x0);
        const double porsi = hitung_hitam(hp, p.x0, 40, p.x1, 96) / double((p.x1 - p.x0) * 56);
        EXPECT_GE(porsi, p.bawah);
        EXPECT_LE(porsi, p.atas);
        if (p.bawah > 0 && p.atas < 1) {
            for (std::uint32_t y = 40; y < 96; y += 2) EXPECT_GT(hitung_hitam(hp, p.x0, y, p.x1, y + 2), 0u) << y;
        }
    }
    // The ramp: darker on its left than on its right, with dots in both halves.
    const auto kiri = hitung_hitam(hp, 296, 40, 432, 96), kanan = hitung_hitam(hp, 432, 40, 568, 96);
    EXPECT_GT(kiri, 2 * kanan);
    EXPECT_GT(kanan, 0u);
    // Nothing spills from a dithered area into the white around it.
    EXPECT_EQ(hitung_hitam(hp, 256, 32, 288, 96), 0u);
}

TEST(HitamPutih, LebarBukanKelipatanDelapan) {
    const auto hp = hitam_putih(polos(10, 2, 0));
    EXPECT_EQ(hp.bita_per_baris, 2u);
    EXPECT_EQ(hp.bita, (Bita{0xFF, 0xC0, 0xFF, 0xC0}));
    EXPECT_EQ(tinggi_terisi(hp), 2u);
    // A drawing whose dots do not fill its size is drawn white, never read past its end.
    const auto rusak = hitam_putih(GambarAbu{16, 4, Bita(10, 0)});
    EXPECT_EQ(rusak.bita, Bita(8, 0));
}

TEST(HitamPutih, BarisPutihDiAkhirSaja) {
    GambarAbu g = polos(16, 10, 255);
    isi(g, 3, 2, 4, 3, 0);  // rows 0–1 white, a dot in row 2
    isi(g, 0, 6, 1, 7, 0);  // rows 3–5 white, a dot in row 6, then white to the end
    EXPECT_EQ(tinggi_terisi(hitam_putih(g)), 7u);
    EXPECT_EQ(tinggi_terisi(hitam_putih(polos(16, 10, 255))), 0u);
    EXPECT_EQ(tinggi_terisi(hitam_putih(polos(16, 10, 245))), 0u);  // pale grey is paper
}

TEST(RasterEscpos, PitaMuatPenyanggaPrinter) {
    const std::pair<std::uint32_t, std::uint32_t> kasus[] = {{72, 56}, {48, 80}, {104, 32}, {32, 128}, {1, 4096},
                                                             {600, 6}, {5000, 1}};
    for (auto [bita, baris] : kasus) {
        EXPECT_EQ(baris_per_pita(bita), baris) << bita;
        EXPECT_LE(bita * baris, std::max<std::uint32_t>(BITA_MAKS_PITA, bita));
    }
}

// The whole byte stream of a small receipt: every band's header, its rows, the cut and the drawer.
TEST(RasterEscpos, BitaPersis) {
    GambarAbu g = polos(576, 130, 0);
    isi(g, 0, 120, 576, 130, 255);  // ten white rows at the end
    isi(g, 8, 0, 16, 1, 255);       // the second byte of the first row white
    const auto bita = struk_raster(g, OpsiRaster{});
    ASSERT_TRUE(bita) << bita.pesan();

    Bita harapan = {0x1B, 0x40};
    for (std::uint32_t y0 = 0, n; y0 < 120; y0 += n) {
        n = std::min<std::uint32_t>(56, 120 - y0);
        harapan.insert(harapan.end(), {0x1D, 0x76, 0x30, 0x00, 72, 0, static_cast<std::uint8_t>(n), 0});
        for (std::uint32_t y = y0; y < y0 + n; ++y)
            for (std::uint32_t b = 0; b < 72; ++b) harapan.push_back(y == 0 && b == 1 ? 0x00 : 0xFF);
    }
    const Bita potong = {0x1D, 0x56, 66, 24};
    const Bita laci = {0x1B, 0x70, 0x00, 0x19, 0xFA};
    EXPECT_EQ(bita.nilai(), [&] { Bita b = harapan; b.insert(b.end(), potong.begin(), potong.end()); return b; }());

    struct Kasus {
        OpsiRaster opsi;
        Bita ekor;
    };
    const Kasus kasus[] = {
        {{false, false}, {}},
        {{false, true}, laci},
        {{true, true}, [&] { Bita b = potong; b.insert(b.end(), laci.begin(), laci.end()); return b; }()},
    };
    for (const auto& k : kasus) {
        Bita h = harapan;
        h.insert(h.end(), k.ekor.begin(), k.ekor.end());
        EXPECT_EQ(struk_raster(g, k.opsi).nilai(), h) << k.opsi.potong << k.opsi.buka_laci;
    }

    // A 58 mm drawing taller than a band: 80 rows a band, the rest in the last.
    const auto kecil = struk_raster(polos(384, 100, 0), OpsiRaster{false, false});
    ASSERT_TRUE(kecil);
    ASSERT_EQ(kecil.nilai().size(), 2u + 8 + 48 * 80 + 8 + 48 * 20);
    EXPECT_EQ(Bita(kecil.nilai().begin() + 2, kecil.nilai().begin() + 10), (Bita{0x1D, 0x76, 0x30, 0, 48, 0, 80, 0}));
    const auto kedua = kecil.nilai().begin() + 10 + 48 * 80;
    EXPECT_EQ(Bita(kedua, kedua + 8), (Bita{0x1D, 0x76, 0x30, 0, 48, 0, 20, 0}));
}

TEST(RasterEscpos, KosongDanTerlaluPanjangDitolak) {
    EXPECT_EQ(struk_raster(polos(576, 40, 255), {}).pesan(), "Struk kosong, tidak ada yang dicetak.");
    EXPECT_EQ(struk_raster(polos(576, 0, 255), {}).pesan(), "Struk kosong, tidak ada yang dicetak.");

    GambarAbu panjang = polos(64, TINGGI_MAKS_TITIK + 1, 255);
    isi(panjang, 0, TINGGI_MAKS_TITIK, 1, TINGGI_MAKS_TITIK + 1, 0);  // a dot in the row past two metres
    EXPECT_EQ(struk_raster(panjang, {}).pesan(), "Struk lebih panjang dari 2 meter kertas, tidak dicetak.");
    // The same length, but white below two metres: trimmed, and printed.
    isi(panjang, 0, TINGGI_MAKS_TITIK, 1, TINGGI_MAKS_TITIK + 1, 255);
    isi(panjang, 0, TINGGI_MAKS_TITIK - 1, 1, TINGGI_MAKS_TITIK, 0);
    const auto muat = struk_raster(panjang, OpsiRaster{false, false});
    ASSERT_TRUE(muat);
    EXPECT_EQ(muat.nilai().size(), 2u + (TINGGI_MAKS_TITIK / 512) * 8 + (TINGGI_MAKS_TITIK % 512 ? 8 : 0) +
                                       std::size_t(TINGGI_MAKS_TITIK) * 8);
}

}  // namespace
}  // namespace pelanto
