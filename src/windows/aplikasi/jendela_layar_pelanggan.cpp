#include "windows/aplikasi/jendela_layar_pelanggan.h"

namespace pelanto {
namespace {

JendelaAlat::Bentuk bentuk_layar(Persegi tempat) noexcept {
    JendelaAlat::Bentuk b;
    b.nama_kelas = L"PelantoVuzozLayarPelanggan";
    b.tempat = tempat;
    b.kursor = LoadCursorW(nullptr, IDC_ARROW);
    b.latar = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    return b;
}

}  // namespace

JendelaLayarPelanggan::JendelaLayarPelanggan(HINSTANCE instans, Persegi tempat, Kabar kabar)
    : JendelaAlat(instans, bentuk_layar(tempat), std::move(kabar)) {}

}  // namespace pelanto
