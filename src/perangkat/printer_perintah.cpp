#include "inti/argumen.h"
#include "perangkat/perintah_perangkat.h"

namespace pelanto {

void jalankan_daftar_printer(Panggilan p, Layanan&) { p.penjawab.jawab(gagal("Perintah belum tersedia.")); }

void jalankan_cetak(Panggilan p, Layanan&) {
    auto printer_id = ambil_teks(p.argumen, p.perintah, "printerId");
    if (!printer_id) return p.penjawab.jawab(printer_id.galat());
    auto data = ambil_teks(p.argumen, p.perintah, "data");
    if (!data) return p.penjawab.jawab(data.galat());
    p.penjawab.jawab(gagal("Perintah belum tersedia."));
}

}  // namespace pelanto
