#pragma once
// The geometry of a receipt's drawing: the width a document is laid out at, and the part of
// the laid-out document that is drawn, and at what scale, so that the drawing is exactly the
// printable width in dots. CSS px keep their physical size (TITIK_PER_PX dots each) unless
// the document is laid out wider than the printable width: then it is drawn scaled down to
// fit, never cut at the right edge.

#include <cstdint>

namespace pelanto {

// Receipt printers print at 203 dpi: 8 dots per millimetre.
inline constexpr double TITIK_PER_MM = 8.0;
// One CSS px is 1/96 inch, so it is this many dots on the paper.
inline constexpr double TITIK_PER_PX = TITIK_PER_MM * 25.4 / 96.0;

// The viewport width, in whole CSS px, that a document for `lebar_titik` dots is laid out
// at: the printable width in CSS px, rounded down (a viewport has whole px; the fraction
// left over is drawn as white at the right edge).
std::uint32_t lebar_tata_letak_px(std::uint32_t lebar_titik);

struct PotonganGambar {
    double lebar_px = 0;    // the width drawn, CSS px, from the left edge
    double tinggi_px = 0;   // the height drawn, CSS px, from the top
    double skala = 0;       // dots per CSS px: lebar_px × skala is lebar_titik
    std::uint32_t tinggi_titik = 0;  // the drawing's height in dots
    bool terlalu_panjang = false;    // taller than allowed: nothing is to be drawn
};

// What to draw of a document laid out `lebar_dokumen_px` × `tinggi_dokumen_px` (its scroll
// size) for a drawing `lebar_titik` dots wide and at most `tinggi_maks_titik` tall. An
// empty document is drawn as one row.
PotonganGambar potong_gambar(std::uint32_t lebar_titik, std::uint32_t tinggi_maks_titik, double lebar_dokumen_px,
                             double tinggi_dokumen_px);

}  // namespace pelanto
