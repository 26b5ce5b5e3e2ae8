#pragma once
// A grey drawing turned into the black and white dots a thermal printer makes.

#include <cstdint>
#include <vector>

#include "perangkat/cetak_html_os.h"

namespace pelanto {

// One bit per dot, rows top to bottom, each row `bita_per_baris` bytes; the leftmost dot is
// a byte's highest bit, 1 is black (the layout of ESC/POS raster images). Dots beyond
// `lebar` in a row's last byte are white.
struct GambarHitamPutih {
    std::uint32_t lebar = 0;
    std::uint32_t tinggi = 0;
    std::uint32_t bita_per_baris = 0;
    std::vector<std::uint8_t> bita;  // bita_per_baris × tinggi
};

// The picture is judged in tiles of UBIN × UBIN dots. A tile with enough "flat grey" (a grey
// dot whose 3 × 3 neighbourhood is itself smooth: the inside of a photo, a gradient, a tinted
// box) is error-diffused (Floyd–Steinberg, the error kept inside such tiles), so a photo or a
// logo keeps its shades; every other tile is cut at mid-grey, so anti-aliased text, whose
// greys sit only on the edges of its strokes, comes out crisp instead of speckled. Nearly
// white greys (a faint zebra stripe, a shadow) count as white, so a page's pale decoration
// does not sprinkle dots over the receipt.
inline constexpr std::uint32_t UBIN = 8;
inline constexpr std::uint8_t AMBANG = 128;  // darker than this is black, where not diffused

GambarHitamPutih hitam_putih(const GambarAbu& gambar);

// The number of rows up to and including the last one with a black dot (0: all white).
std::uint32_t tinggi_terisi(const GambarHitamPutih& gambar);

}  // namespace pelanto
