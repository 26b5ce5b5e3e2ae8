/*
 * Gives both launches the same message number from one fixed name, and lets the main window
 * recognise that message, come forward and answer it.
 */
#include "windows/aplikasi/peluncuran_kedua.h"

namespace pelanto {

UINT pesan_peluncuran_kedua() noexcept {
    static const UINT pesan = RegisterWindowMessageW(L"id.pelanto.vuzoz.PeluncuranKedua");
    return pesan;
}

bool izinkan_peluncuran_kedua(HWND hwnd) noexcept {
    const UINT pesan = pesan_peluncuran_kedua();
    return pesan != 0 && ChangeWindowMessageFilterEx(hwnd, pesan, MSGFLT_ALLOW, nullptr) != FALSE;
}

std::optional<LRESULT> sambut_peluncuran_kedua(HWND hwnd, UINT pesan, WPARAM, LPARAM) noexcept {
    const UINT milik_kita = pesan_peluncuran_kedua();
    // Zero is also WM_NULL, so after a failed registration an ordinary message could otherwise
    // pass for the hand-over.
    if (milik_kita == 0 || pesan != milik_kita) return std::nullopt;
    if (IsIconic(hwnd)) static_cast<void>(ShowWindow(hwnd, SW_RESTORE));
    static_cast<void>(SetForegroundWindow(hwnd));
    return JAWABAN_PELUNCURAN_KEDUA;
}

}  // namespace pelanto
