/*
 * Turns a grey receipt image into one ESC/POS byte stream: a printer reset, the picture as a run
 * of raster bands, then the optional cut and drawer kick. struk_raster makes the image black and
 * white and refuses a blank or too long one before susun_raster_escpos writes any bytes.
 */
#include "perangkat/raster_escpos.h"

#include <algorithm>

#include "perangkat/laci_escpos.h"
#include "perangkat/opsi_cetak_html.h"

namespace pelanto {
namespace {

// After the last row, the paper is fed this many motion units (about 3 mm at 203 dpi)
// beyond the cutter before the cut, so the last line is not cut through.
constexpr std::uint8_t SUAPAN_POTONG = 24;

void tambah(std::vector<std::uint8_t>& keluaran, std::initializer_list<std::uint8_t> bita) {
    keluaran.insert(keluaran.end(), bita);
}

}  // namespace

std::uint32_t baris_per_pita(std::uint32_t bita_per_baris) {
    // Avoids dividing by zero below.
    if (bita_per_baris == 0) return 8;
    const std::uint32_t muat = BITA_MAKS_PITA / bita_per_baris;
    // Rounds down to a multiple of 8 when at least 8 rows fit: 45 gives 40, 5 stays 5. The floor
    // of 1 keeps the band loop advancing.
    return std::max<std::uint32_t>(muat >= 8 ? muat - muat % 8 : muat, 1);
}

std::vector<std::uint8_t> susun_raster_escpos(const GambarHitamPutih& g, std::uint32_t tinggi, OpsiRaster opsi) {
    // Keeps the row copies inside g.bita when the caller asks for more rows than the image has.
    tinggi = std::min(tinggi, g.tinggi);
    const std::uint32_t pita = baris_per_pita(g.bita_per_baris);
    std::vector<std::uint8_t> keluaran;
    keluaran.reserve(2 + std::size_t(tinggi) * g.bita_per_baris + (tinggi / pita + 1) * 8 + 4 + 5);
    tambah(keluaran, {0x1B, 0x40});
    for (std::uint32_t y = 0; y < tinggi; y += pita) {
        // The last band may be shorter: 100 rows in bands of 40 go out as 40, 40 and 20.
        const std::uint32_t n = std::min(pita, tinggi - y);
        // Width in bytes and row count go low byte first: 300 rows are sent as 0x2C, 0x01.
        tambah(keluaran, {0x1D, 0x76, 0x30, 0x00, static_cast<std::uint8_t>(g.bita_per_baris & 0xFF),
                          static_cast<std::uint8_t>(g.bita_per_baris >> 8), static_cast<std::uint8_t>(n & 0xFF),
                          static_cast<std::uint8_t>(n >> 8)});
        const auto awal = g.bita.begin() + std::ptrdiff_t(y) * g.bita_per_baris;
        keluaran.insert(keluaran.end(), awal, awal + std::ptrdiff_t(n) * g.bita_per_baris);
    }
    if (opsi.potong) tambah(keluaran, {0x1D, 0x56, 66, SUAPAN_POTONG});
    if (opsi.buka_laci) {
        const auto laci = tendang_laci(PinLaci::dua);
        keluaran.insert(keluaran.end(), laci.begin(), laci.end());
    }
    return keluaran;
}

Hasil<std::vector<std::uint8_t>> struk_raster(const GambarAbu& gambar, OpsiRaster opsi) {
    const auto hp = hitam_putih(gambar);
    const auto tinggi = tinggi_terisi(hp);
    if (tinggi == 0) return gagal("Struk kosong, tidak ada yang dicetak.");
    // Judges the height that will be printed, not the full height of gambar.
    if (tinggi > TINGGI_MAKS_TITIK) return gagal(PESAN_STRUK_TERLALU_PANJANG);
    return susun_raster_escpos(hp, tinggi, opsi);
}

}  // namespace pelanto
