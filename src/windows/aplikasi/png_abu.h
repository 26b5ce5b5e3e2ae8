#pragma once
// A PNG (a drawing of the print view) decoded with the Windows Imaging Component into the
// 8-bit grey of a receipt's drawing, transparency laid over white.

#include <cstdint>
#include <optional>
#include <vector>

#include "perangkat/cetak_html_os.h"

namespace pelanto {

// Exactly `lebar` dots wide: a PNG a dot or two narrower (the engine rounds the drawing's
// edge) gets white on the right, one wider loses its last columns, which hold only that
// rounding. nullopt when the bytes are not an image WIC reads, or on no memory.
std::optional<GambarAbu> urai_png_abu(const std::vector<std::uint8_t>& png, std::uint32_t lebar) noexcept;

}  // namespace pelanto
