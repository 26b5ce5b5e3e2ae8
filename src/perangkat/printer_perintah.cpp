#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "inti/argumen.h"
#include "inti/kolam_blokir.h"
#include "perangkat/bersihkan_antrean.h"
#include "perangkat/buka_laci.h"
#include "perangkat/data_cetak.h"
#include "perangkat/kirim_cetak.h"
#include "perangkat/nama_printer.h"
#include "perangkat/perintah_perangkat.h"
#include "perangkat/status_printer.h"

namespace pelanto {

// The handlers move their Windows work, with the responder, into one blocking-pool job and
// return. A job that throws or that the pool cannot start releases the responder
// unanswered, and it answers the command's fixed message ("Gagal membaca daftar printer.",
// "Gagal mencetak.", "Gagal membaca status printer.").

void jalankan_daftar_printer(Panggilan p, Layanan& layanan) {
    if (layanan.printer == nullptr || layanan.kolam_blokir == nullptr) return;
    layanan.kolam_blokir->kirim([penjawab = std::move(p.penjawab), printer = layanan.printer]() mutable {
        auto nama = nama_printer_windows(*printer);
        if (!nama) return penjawab.jawab(nama.galat());
        penjawab.jawab_teks_json(tulis_daftar_printer(nama.nilai()));
    });
}

void jalankan_cetak(Panggilan p, Layanan& layanan) {
    auto printer_id = ambil_teks(p.argumen, p.perintah, "printerId");
    if (!printer_id) return p.penjawab.jawab(printer_id.galat());
    auto data = ambil_teks(p.argumen, p.perintah, "data");
    if (!data) return p.penjawab.jawab(data.galat());
    // The data is judged before the identifier: bad data with a bad identifier gets the
    // data's message, and nothing reaches the pool.
    auto bita = urai_data_cetak(data.nilai());
    if (!bita) return p.penjawab.jawab(bita.galat());
    // The limit, when the page gave one, is judged next, still before anything is sent.
    std::optional<std::chrono::seconds> batas;
    if (p.argumen.is_object()) {
        if (const auto b = p.argumen.find("batas_detik"); b != p.argumen.end()) {
            auto detik = baca_batas_detik(*b);
            if (!detik) return p.penjawab.jawab(detik.galat());
            batas = detik.nilai();
        }
    }
    if (layanan.printer == nullptr || layanan.kolam_blokir == nullptr) return;
    auto* jalur = layanan.pengikut != nullptr ? layanan.pengikut : &jalur_pengikut_proses();
    layanan.kolam_blokir->kirim([penjawab = std::move(p.penjawab), id = std::move(printer_id).nilai(),
                                 bita = std::move(bita).nilai(), batas, printer = layanan.printer, jalur]() mutable {
        if (!batas) {
            auto hasil = kirim_cetak(*printer, id, bita);
            if (!hasil) return penjawab.jawab(hasil.galat());
            return penjawab.jawab(nlohmann::json(nullptr));
        }
        // A followed job's answer comes from the follower's thread; this pool thread is free
        // as soon as the job is in the queue.
        auto bersama = std::make_shared<Penjawab>(std::move(penjawab));
        mulai_cetak_berbatas(*printer, id, bita, *batas, jam_nyata(), jalur->pengikut(), [bersama](Hasil<Kosong> hasil) {
            if (!hasil) return bersama->jawab(hasil.galat());
            bersama->jawab(nlohmann::json(nullptr));
        });
        jalur->bangunkan();
    });
}

void jalankan_status_printer(Panggilan p, Layanan& layanan) {
    auto printer_id = ambil_teks(p.argumen, p.perintah, "printerId");
    if (!printer_id) return p.penjawab.jawab(printer_id.galat());
    auto kutub = baca_kutub_laci(p.argumen);
    if (!kutub) return p.penjawab.jawab(kutub.galat());
    if (layanan.printer == nullptr || layanan.kolam_blokir == nullptr) return;
    layanan.kolam_blokir->kirim([penjawab = std::move(p.penjawab), id = std::move(printer_id).nilai(),
                                 kutub = kutub.nilai(), printer = layanan.printer]() mutable {
        auto status = periksa_status_printer(*printer, id, kutub);
        if (!status) return penjawab.jawab(status.galat());
        penjawab.jawab_teks_json(tulis_status_printer(status.nilai()));
    });
}

void jalankan_buka_laci(Panggilan p, Layanan& layanan) {
    auto printer_id = ambil_teks(p.argumen, p.perintah, "printerId");
    if (!printer_id) return p.penjawab.jawab(printer_id.galat());
    auto opsi = baca_opsi_laci(p.argumen);
    if (!opsi) return p.penjawab.jawab(opsi.galat());
    if (layanan.printer == nullptr || layanan.kolam_blokir == nullptr) return;
    layanan.kolam_blokir->kirim([penjawab = std::move(p.penjawab), id = std::move(printer_id).nilai(),
                                 opsi = opsi.nilai(), printer = layanan.printer]() mutable {
        auto hasil = buka_laci(*printer, id, opsi);
        if (!hasil) return penjawab.jawab(hasil.galat());
        penjawab.jawab(nlohmann::json(nullptr));
    });
}

void jalankan_bersihkan_antrean(Panggilan p, Layanan& layanan) {
    auto printer_id = ambil_teks(p.argumen, p.perintah, "printerId");
    if (!printer_id) return p.penjawab.jawab(printer_id.galat());
    if (layanan.printer == nullptr || layanan.kolam_blokir == nullptr) return;
    layanan.kolam_blokir->kirim(
        [penjawab = std::move(p.penjawab), id = std::move(printer_id).nilai(), printer = layanan.printer]() mutable {
            auto jumlah = bersihkan_antrean(*printer, id);
            if (!jumlah) return penjawab.jawab(jumlah.galat());
            penjawab.jawab(nlohmann::json(jumlah.nilai()));
        });
}

}  // namespace pelanto
