#include "windows/aplikasi/jendela_cetak.h"

namespace pelanto {
namespace {

// A place right of and below every monitor, so no part of the window is ever on a screen,
// at the size of a receipt's view (what is drawn does not depend on it).
Persegi tempat_di_luar_layar() noexcept {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) + 100;
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) + 100;
    return {x, y, x + 400, y + 600};
}

JendelaAlat::Bentuk bentuk_cetak(HWND pemilik) noexcept {
    JendelaAlat::Bentuk b;
    b.nama_kelas = L"PelantoVuzozCetak";
    b.pemilik = pemilik;
    b.tempat = tempat_di_luar_layar();
    b.latar = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return b;
}

JendelaAlat::Kabar kabar_cetak(std::function<void()> waktu_habis) {
    JendelaAlat::Kabar k;
    k.waktu_habis = std::move(waktu_habis);
    return k;
}

}  // namespace

JendelaCetak::JendelaCetak(HINSTANCE instans, HWND pemilik, std::function<void()> waktu_habis)
    : JendelaAlat(instans, bentuk_cetak(pemilik), kabar_cetak(std::move(waktu_habis))) {}

}  // namespace pelanto
