/*
 * Keeps the latest message and whether a display and its loaded page exist, so a message that
 * comes too early waits until halaman_dimuat hands it over.
 */
#include "inti/pesan_layar_pelanggan.h"

#include <utility>

namespace pelanto {

bool pesan_layar_kosong(std::string_view json) {
    constexpr std::string_view SPASI = " \t\r\n";  // JSON's white space
    const auto awal = json.find_first_not_of(SPASI);
    // Blank text is not null, so it counts as a message.
    if (awal == std::string_view::npos) return false;
    const auto akhir = json.find_last_not_of(SPASI);
    return json.substr(awal, akhir - awal + 1) == "null";
}

bool PesanLayarPelanggan::minta(std::string_view json) {
    if (diminta_ || pesan_layar_kosong(json)) return false;
    diminta_ = true;
    return true;
}

PesanLayarPelanggan::Langkah PesanLayarPelanggan::pesan_baru(std::string json) {
    if (pesan_layar_kosong(json)) {
        terakhir_.reset();
        diminta_ = false;
        return {false, true};
    }
    diminta_ = true;
    terakhir_ = std::move(json);
    if (!ada_layar_) return {false, false};
    // While the page is still loading the message stays in terakhir_, for halaman_dimuat to
    // return.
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
    // Returned as a copy and kept, so a reload gets it again.
    return terakhir_;
}

}  // namespace pelanto
