/*
 * Turns a fullscreen request into a message for the UI thread, so true means queued, not applied;
 * the state changes once terapkan runs.
 */
#include "headless/jendela_tiruan.h"

#include "windows/layanan_windows.h"

namespace pelanto {

bool JendelaTiruan::minta_layar_penuh(bool nyala) {
    if (tertutup_) return false;
    return PostThreadMessageW(utas_ui_, WM_PELANTO_LAYAR_PENUH, nyala ? 1 : 0, 0) != FALSE;
}

void JendelaTiruan::terapkan(bool nyala) {
    layar_penuh_ = nyala;
    const auto nilai = nilai_status_eksekusi(nyala);
    minta_status_eksekusi(nilai);
    status_eksekusi_ = nilai;
}

}  // namespace pelanto
