#include "inti/argumen.h"
#include "perangkat/perintah_perangkat.h"

namespace pelanto {

void jalankan_simpan(Panggilan p, Layanan&) {
    auto kunci = ambil_teks(p.argumen, p.perintah, "kunci");
    if (!kunci) return p.penjawab.jawab(kunci.galat());
    auto nilai = ambil_teks(p.argumen, p.perintah, "nilai");
    if (!nilai) return p.penjawab.jawab(nilai.galat());
    p.penjawab.jawab(gagal("Perintah belum tersedia."));
}

void jalankan_ambil(Panggilan p, Layanan&) {
    auto kunci = ambil_teks(p.argumen, p.perintah, "kunci");
    if (!kunci) return p.penjawab.jawab(kunci.galat());
    p.penjawab.jawab(gagal("Perintah belum tersedia."));
}

void jalankan_hapus(Panggilan p, Layanan&) {
    auto kunci = ambil_teks(p.argumen, p.perintah, "kunci");
    if (!kunci) return p.penjawab.jawab(kunci.galat());
    p.penjawab.jawab(gagal("Perintah belum tersedia."));
}

}  // namespace pelanto
