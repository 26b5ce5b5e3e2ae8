/*
 * Builds the application's parts and joins them: the bridge key is drawn first, then the
 * constructor makes the services, pools and bridge, and the destructor releases drawer waits
 * before the members go.
 */
#include "windows/rakitan.h"

#include <utility>

#include "inti/kunci_jembatan.h"
#include "perangkat/tabel_perintah.h"
#include "perangkat/tunggu_laci.h"
#include "windows/layanan_windows.h"

namespace pelanto {

std::unique_ptr<Rakitan> Rakitan::buat(const Konfigurasi& konfigurasi, PenulisGalat tulis_galat, Catatan& catatan) {
    auto kunci = buat_kunci_jembatan(acak_windows);
    if (!kunci) return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<Rakitan>(new Rakitan(konfigurasi, std::move(*kunci), std::move(tulis_galat), catatan));
}

// kolam_blokir_ is default-built before layanan_ takes its address.
Rakitan::Rakitan(const Konfigurasi& konfigurasi, std::string kunci, PenulisGalat tulis_galat, Catatan& catatan)
    : catatan_(catatan),
      penyimpanan_(buat_penyimpanan_windows()),
      printer_(buat_printer_windows()),
      layanan_{penyimpanan_.get(), printer_.get(), &kolam_blokir_, nullptr, &catatan_},
      kolam_kerja_(JUMLAH_PEKERJA),
      jembatan_(konfigurasi, std::move(kunci), tabel_perintah(), layanan_, kolam_kerja_, std::move(tulis_galat)) {}

Rakitan::~Rakitan() { hentikan_penantian_laci(); }

}  // namespace pelanto
