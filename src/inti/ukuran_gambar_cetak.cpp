#include "inti/ukuran_gambar_cetak.h"

#include <algorithm>
#include <cmath>

namespace pelanto {
namespace {

// Below a thousandth of a dot is rounding, not a size.
constexpr double TOLERANSI = 1e-6;

}  // namespace

std::uint32_t lebar_tata_letak_px(std::uint32_t lebar_titik) {
    return static_cast<std::uint32_t>(std::floor(lebar_titik / TITIK_PER_PX + TOLERANSI));
}

PotonganGambar potong_gambar(std::uint32_t lebar_titik, std::uint32_t tinggi_maks_titik, double lebar_dokumen_px,
                             double tinggi_dokumen_px) {
    PotonganGambar p;
    const double lebar_cetak_px = lebar_titik / TITIK_PER_PX;
    // NaN and negative sizes (a document that reports nonsense) count as nothing.
    const double lebar_dok = std::isfinite(lebar_dokumen_px) ? lebar_dokumen_px : 0.0;
    const double tinggi_dok = std::isfinite(tinggi_dokumen_px) ? tinggi_dokumen_px : 0.0;
    p.lebar_px = std::max(lebar_cetak_px, lebar_dok);
    p.skala = lebar_titik / p.lebar_px;
    const double tinggi_titik = std::max(std::ceil(std::max(tinggi_dok, 0.0) * p.skala - TOLERANSI), 1.0);
    p.terlalu_panjang = tinggi_titik > tinggi_maks_titik;
    p.tinggi_titik = p.terlalu_panjang ? 0 : static_cast<std::uint32_t>(tinggi_titik);
    p.tinggi_px = p.terlalu_panjang ? 0 : p.tinggi_titik / p.skala;
    return p;
}

}  // namespace pelanto
