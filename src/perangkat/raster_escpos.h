#pragma once
// A drawn receipt as the bytes of an ESC/POS receipt printer: the picture as raster images.

#include <cstdint>
#include <vector>

#include "inti/hasil.h"
#include "perangkat/cetak_html_os.h"
#include "perangkat/hitam_putih.h"

namespace pelanto {

// Each `GS v 0` band carries at most this many bytes of picture: 4 KiB, the receive buffer
// of the smallest common 58 and 80 mm printers, so one band is taken whole before the
// printer starts on it and no band waits half-received in the middle of the paper. A larger
// band is no faster (the print head, not the link, sets the pace) and some firmware drops
// images larger than its buffer; a much smaller one stops the paper motor more often, which
// shows as faint lines across a photo.
inline constexpr std::uint32_t BITA_MAKS_PITA = 4096;

// Rows per band for a picture of this many bytes per row: the most that fit BITA_MAKS_PITA,
// rounded down to a multiple of 8 (the print head's own step on many printers); never 0.
std::uint32_t baris_per_pita(std::uint32_t bita_per_baris);

struct OpsiRaster {
    bool potong = true;      // feed past the cutter and cut (GS V 66)
    bool buka_laci = false;  // kick the drawer on pin 2, after the cut
};

// `ESC @`, the picture's rows up to its last black one as `GS v 0` bands, then unless
// `potong` is false `GS V 66 n` (feed to the cutter and n more motion units, then a partial
// cut), then the drawer's kick when `buka_laci`.
std::vector<std::uint8_t> susun_raster_escpos(const GambarHitamPutih& gambar, std::uint32_t tinggi, OpsiRaster opsi);

// The whole way from a drawing to printer bytes, with the cashier's message where it
// cannot print: a drawing with no black dot ("Struk kosong, tidak ada yang dicetak."
// rather than a strip of blank paper that looks like a broken printer), more than
// TINGGI_MAKS_TITIK rows once the white at its end is trimmed.
Hasil<std::vector<std::uint8_t>> struk_raster(const GambarAbu& gambar, OpsiRaster opsi);

}  // namespace pelanto
