/*
 * Holds a one-way switch from DevTools drawing to CapturePreview: devtools_gagal flips it, nothing
 * flips it back, and peristiwa_baru reports the flip once.
 */
#include "inti/cara_gambar_cetak.h"

namespace pelanto {

SaatDevtoolsGagal CaraGambarCetak::devtools_gagal(bool pertama, bool ditolak) noexcept {
    // Once on the second way there is no other to try, so the failure ends the print.
    if (jalan_ == JalanGambar::pratinjau || !pertama || !ditolak) return SaatDevtoolsGagal::gagal;
    jalan_ = JalanGambar::pratinjau;
    return SaatDevtoolsGagal::coba_pratinjau;
}

std::optional<std::string> CaraGambarCetak::peristiwa_baru() {
    if (jalan_ == JalanGambar::devtools || dicatat_) return std::nullopt;
    dicatat_ = true;
    return peristiwa_gambar_pratinjau();
}

bool pratinjau_sesuai(std::uint32_t lebar, std::uint32_t tinggi, std::uint32_t lebar_diminta,
                      std::uint32_t tinggi_diminta) noexcept {
    // A zero size requested is refused even when the picture's size equals it.
    return lebar_diminta > 0 && tinggi_diminta > 0 && lebar == lebar_diminta && tinggi == tinggi_diminta;
}

std::string peristiwa_gambar_pratinjau() {
    return "tampilan cetak: digambar dengan CapturePreview (panggilan DevTools ditolak), "
           "ukuran dari batas dan RasterizationScale";
}

}  // namespace pelanto
