#include "windows/aplikasi/jendela_layar_pelanggan.h"

namespace pelanto {
namespace {

JendelaAlat::Bentuk bentuk_layar(Persegi tempat) noexcept {
    JendelaAlat::Bentuk b;
    b.nama_kelas = L"PelantoVuzozLayarPelanggan";
    b.tempat = tempat;
    b.kursor = LoadCursorW(nullptr, IDC_ARROW);
    b.latar = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // In front of the taskbar that Windows shows on every monitor, which customers could
    // otherwise see and touch; and no input at all: a touch never takes the focus from the
    // cashier's window, and no key (a barcode scanner is a keyboard) reaches the page.
    b.teratas = true;
    b.tanpa_masukan = true;
    return b;
}

}  // namespace

JendelaLayarPelanggan::JendelaLayarPelanggan(HINSTANCE instans, Persegi tempat, Kabar kabar)
    : JendelaAlat(instans, bentuk_layar(tempat), std::move(kabar)) {}

}  // namespace pelanto
