#include "inti/pesan_layar_pelanggan.h"

#include <utility>

namespace pelanto {

PesanLayarPelanggan::Langkah PesanLayarPelanggan::pesan_baru(std::string json) {
    terakhir_ = std::move(json);
    if (!ada_layar_) return {false, false};
    return {halaman_siap_, true};
}

void PesanLayarPelanggan::layar_ada() {
    ada_layar_ = true;
    halaman_siap_ = false;
}

void PesanLayarPelanggan::layar_hilang() {
    ada_layar_ = false;
    halaman_siap_ = false;
}

void PesanLayarPelanggan::halaman_pergi() { halaman_siap_ = false; }

std::optional<std::string> PesanLayarPelanggan::halaman_dimuat() {
    if (!ada_layar_) return std::nullopt;
    halaman_siap_ = true;
    return terakhir_;
}

}  // namespace pelanto
