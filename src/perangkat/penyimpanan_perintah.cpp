/*
 * Answers the store's three commands: each handler decodes its text arguments, runs the matching
 * store operation under the configured application id and replies with the result or the first
 * error met.
 */
#include "inti/argumen.h"
#include "inti/konfigurasi.h"
#include "perangkat/penyimpanan.h"
#include "perangkat/perintah_perangkat.h"

namespace pelanto {

void jalankan_simpan(Panggilan p, Layanan& layanan) {
    // The key is decoded before the value, so when both are bad the key's error is the one
    // answered.
    auto kunci = ambil_teks(p.argumen, p.perintah, "kunci");
    if (!kunci) return p.penjawab.jawab(kunci.galat());
    auto nilai = ambil_teks(p.argumen, p.perintah, "nilai");
    if (!nilai) return p.penjawab.jawab(nilai.galat());
    if (!layanan.penyimpanan) return;
    auto hasil = simpan(*layanan.penyimpanan, konfigurasi().id_aplikasi, kunci.nilai(), nilai.nilai());
    if (!hasil) return p.penjawab.jawab(hasil.galat());
    p.penjawab.jawab(nlohmann::json(nullptr));
}

void jalankan_ambil(Panggilan p, Layanan& layanan) {
    auto kunci = ambil_teks(p.argumen, p.perintah, "kunci");
    if (!kunci) return p.penjawab.jawab(kunci.galat());
    if (!layanan.penyimpanan) return;
    auto hasil = ambil(*layanan.penyimpanan, konfigurasi().id_aplikasi, kunci.nilai());
    if (!hasil) return p.penjawab.jawab(hasil.galat());
    // Nothing stored answers null, while a stored empty text answers "", so the caller can tell
    // the two apart.
    if (!hasil.nilai()) return p.penjawab.jawab(nlohmann::json(nullptr));
    p.penjawab.jawab(nlohmann::json(std::move(*hasil.nilai())));
}

void jalankan_hapus(Panggilan p, Layanan& layanan) {
    auto kunci = ambil_teks(p.argumen, p.perintah, "kunci");
    if (!kunci) return p.penjawab.jawab(kunci.galat());
    if (!layanan.penyimpanan) return;
    auto hasil = hapus(*layanan.penyimpanan, konfigurasi().id_aplikasi, kunci.nilai());
    if (!hasil) return p.penjawab.jawab(hasil.galat());
    // Null also when the key held nothing, since hapus counts that as success.
    p.penjawab.jawab(nlohmann::json(nullptr));
}

}  // namespace pelanto
