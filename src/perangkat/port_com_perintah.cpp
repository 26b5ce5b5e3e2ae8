#include <utility>

#include "inti/kolam_blokir.h"
#include "perangkat/perintah_perangkat.h"
#include "perangkat/printer_com.h"

namespace pelanto {

// Listing the ports asks the OS's device list, which may be slow: it runs on the blocking
// pool like the printer list. A job that throws or does not start leaves the responder to
// answer "Gagal membaca daftar port COM.".
void jalankan_daftar_port_com(Panggilan p, Layanan& layanan) {
    if (layanan.printer == nullptr || layanan.kolam_blokir == nullptr) return;
    layanan.kolam_blokir->kirim([penjawab = std::move(p.penjawab), printer = layanan.printer]() mutable {
        auto daftar = daftar_port_com(printer->port_com());
        if (!daftar) return penjawab.jawab(daftar.galat());
        penjawab.jawab_teks_json(tulis_daftar_port_com(daftar.nilai()));
    });
}

}  // namespace pelanto
