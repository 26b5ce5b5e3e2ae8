#include "inti/batas_cetak_html.h"

namespace pelanto {
namespace {

// A new view is up in about a second; measuring is a script's round trip; drawing a 2 m
// receipt takes well under a second; a driver print may wait on the spooler and the driver.
constexpr std::uint64_t BATAS_BANGUN_MS = 30000;
constexpr std::uint64_t BATAS_UKUR_LEBIH_MS = 5000;
constexpr std::uint64_t BATAS_GAMBAR_MS = 20000;
constexpr std::uint64_t BATAS_CETAK_MS = 120000;
constexpr std::uint64_t TUNDA_GAGAL_MS = 1000;

}  // namespace

std::uint64_t sisa_muat_ms(std::uint64_t lewat_ms) { return lewat_ms >= BATAS_MUAT_MS ? 0 : BATAS_MUAT_MS - lewat_ms; }

std::uint64_t batas_tahap(TahapCetak tahap, std::uint64_t lewat_muat_ms) {
    switch (tahap) {
        case TahapCetak::bangun: return BATAS_BANGUN_MS;
        case TahapCetak::muat: return BATAS_MUAT_MS;
        case TahapCetak::ukur: return sisa_muat_ms(lewat_muat_ms) + BATAS_UKUR_LEBIH_MS;
        case TahapCetak::gambar: return BATAS_GAMBAR_MS;
        case TahapCetak::cetak: return BATAS_CETAK_MS;
        case TahapCetak::tunda_gagal: return TUNDA_GAGAL_MS;
        case TahapCetak::kosong: break;
    }
    return 0;
}

SaatHabis saat_waktu_habis(TahapCetak tahap) {
    switch (tahap) {
        case TahapCetak::kosong: return SaatHabis::abaikan;
        case TahapCetak::muat: return SaatHabis::ukur;
        default: return SaatHabis::gagal;
    }
}

}  // namespace pelanto
