#include "inti/cara_gambar_cetak.h"

namespace pelanto {

SaatDevtoolsGagal CaraGambarCetak::devtools_gagal(bool pertama) noexcept {
    if (jalan_ == JalanGambar::pratinjau || !pertama) return SaatDevtoolsGagal::gagal;
    jalan_ = JalanGambar::pratinjau;
    return SaatDevtoolsGagal::coba_pratinjau;
}

std::optional<std::string> CaraGambarCetak::peristiwa_baru() {
    if (jalan_ == JalanGambar::devtools || dicatat_) return std::nullopt;
    dicatat_ = true;
    return peristiwa_gambar_pratinjau();
}

std::string peristiwa_gambar_pratinjau() {
    return "tampilan cetak: digambar dengan CapturePreview (panggilan DevTools ditolak), "
           "ukuran dari batas dan RasterizationScale";
}

}  // namespace pelanto
