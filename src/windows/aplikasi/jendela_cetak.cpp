#include "windows/aplikasi/jendela_cetak.h"

#include "inti/tempat_jendela_cetak.h"
#include "windows/aplikasi/daftar_monitor.h"

namespace pelanto {
namespace {

// The size of a receipt's view; what is drawn does not depend on it.
constexpr Ukuran UKURAN{400, 600};

// Beyond every monitor (inti/tempat_jendela_cetak.h); Windows' virtual screen stands for
// the monitors it could not list.
Persegi tempat_di_luar_layar() noexcept {
    if (const auto monitor = daftar_monitor(); monitor && !monitor->empty())
        return tempat_jendela_cetak(*monitor, UKURAN);
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const Persegi layar_maya{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return tempat_jendela_cetak(std::span(&layar_maya, 1), UKURAN);
}

JendelaAlat::Bentuk bentuk_cetak(HWND pemilik) noexcept {
    JendelaAlat::Bentuk b;
    b.nama_kelas = L"PelantoVuzozCetak";
    b.pemilik = pemilik;
    b.tempat = tempat_di_luar_layar();
    b.latar = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return b;
}

// `diri` is used only once the window exists.
JendelaAlat::Kabar kabar_cetak(JendelaCetak* diri, std::function<void()> waktu_habis) {
    JendelaAlat::Kabar k;
    k.waktu_habis = std::move(waktu_habis);
    // A monitor plugged in right of or below the others would come under the window.
    k.monitor_berubah = [diri] { diri->pindah(tempat_di_luar_layar()); };
    return k;
}

}  // namespace

JendelaCetak::JendelaCetak(HINSTANCE instans, HWND pemilik, std::function<void()> waktu_habis)
    : JendelaAlat(instans, bentuk_cetak(pemilik), kabar_cetak(this, std::move(waktu_habis))) {}

}  // namespace pelanto
