#include <utility>

#include "inti/argumen.h"
#include "inti/kolam_blokir.h"
#include "perangkat/perintah_perangkat.h"
#include "perangkat/tunggu_laci.h"

namespace pelanto {

// The arguments are judged before anything reaches the pool; the wait then holds one
// blocking-pool thread until it ends. A job that throws or that the pool cannot start
// answers "Gagal menunggu laci tertutup.".
void jalankan_tunggu_laci_tertutup(Panggilan p, Layanan& layanan) {
    auto printer_id = ambil_teks(p.argumen, p.perintah, "printerId");
    if (!printer_id) return p.penjawab.jawab(printer_id.galat());
    auto opsi = baca_opsi_tunggu_laci(p.argumen);
    if (!opsi) return p.penjawab.jawab(opsi.galat());
    if (layanan.printer == nullptr || layanan.kolam_blokir == nullptr) return;
    layanan.kolam_blokir->kirim([penjawab = std::move(p.penjawab), id = std::move(printer_id).nilai(),
                                 opsi = opsi.nilai(), printer = layanan.printer]() mutable {
        auto hasil = jalankan_tunggu_laci(*printer, id, opsi);
        if (!hasil) return penjawab.jawab(hasil.galat());
        penjawab.jawab(nlohmann::json(nullptr));
    });
}

}  // namespace pelanto
