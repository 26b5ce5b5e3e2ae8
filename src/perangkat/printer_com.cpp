/*
 * Lists COM ports, sends receipts over them, asks the printer's ESC/POS status and reads the cash
 * drawer, all through the PortComOS seam. No connection outlives a call: sending and asking the
 * status first take the port's turn, then open the port, use it and close it. The drawer read
 * takes no turn itself, so a port that is in use at that moment reads as not connected. A host
 * without COM ports gets an empty seam, declared last.
 */
#include "perangkat/printer_com.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "perangkat/giliran_printer.h"
#include "perangkat/kirim_bertahap.h"
#include "perangkat/kirim_cetak.h"
#include "perangkat/status_escpos.h"
#include "perangkat/utf16.h"

namespace pelanto {
namespace {

// A port lent to the status asking, which owns what it is handed.
std::unique_ptr<SambunganStatus> sebagai_status(std::unique_ptr<SambunganCom> sambungan) {
    // A null connection stays null, which is how a failed reopening reaches the status asking.
    return std::unique_ptr<SambunganStatus>(std::move(sambungan));
}

}  // namespace

Hasil<std::vector<PortCom>> daftar_port_com(PortComOS& port) {
    auto mentah = port.baca_port_com();
    if (!mentah) return gagal("Gagal membaca daftar port COM.");
    // The number is kept beside each entry for finding duplicates and for sorting; it is dropped
    // from the result.
    std::vector<std::pair<unsigned, PortCom>> ada;
    for (const auto& p : *mentah) {
        const auto nama_port = utf16_ke_utf8(p.port);
        if (!nama_port) continue;
        const auto nomor = nomor_port_com(*nama_port);
        if (!nomor) continue;
        // Two entries with the same number are one port: the first in Windows' order stays.
        if (std::any_of(ada.begin(), ada.end(), [&](const auto& a) { return a.first == *nomor; })) continue;
        auto ramah = utf16_ke_utf8(p.nama);
        // A friendly name that is empty or cannot be converted gives way to the port's own name:
        // COM5 without one becomes printerId "com:COM5", nama "COM5".
        ada.push_back({*nomor, PortCom{"com:" + *nama_port, ramah && !ramah->empty() ? *ramah : *nama_port}});
    }
    // Sorting by number puts COM9 before COM10; sorting by text would turn them round.
    std::stable_sort(ada.begin(), ada.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PortCom> daftar;
    daftar.reserve(ada.size());
    for (auto& a : ada) daftar.push_back(std::move(a.second));
    return daftar;
}

std::string tulis_daftar_port_com(const std::vector<PortCom>& daftar) {
    auto json = nlohmann::ordered_json::array();
    for (const auto& p : daftar) {
        nlohmann::ordered_json info;
        info["printerId"] = p.printer_id;
        info["nama"] = p.nama;
        json.push_back(std::move(info));
    }
    // The replace handler turns invalid UTF-8 into the replacement character, where the default
    // handler would throw and lose the whole list.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

GalatPerintah pesan_buka_com(AkhirBukaCom akhir, const PrinterCom& tujuan) {
    const auto port = nama_port(tujuan);
    switch (akhir) {
        case AkhirBukaCom::tidak_ada:
            return gagal("Port " + port +
                         " tidak ada di komputer ini. Pasangkan ulang printer di Pengaturan Windows, lalu pilih ulang "
                         "dari daftar port COM.");
        case AkhirBukaCom::dipakai:
            return gagal("Port " + port + " sedang dipakai program lain. Tutup program itu, lalu coba lagi.");
        case AkhirBukaCom::gagal_disetel:
            return gagal("Port " + port + " menolak kecepatan " + std::to_string(tujuan.baud) +
                         ". Pilih kecepatan lain untuk printer ini.");
        // terbuka arrives here when an open was reported but no connection came with it; it gets
        // the same message as a link that did not come up.
        case AkhirBukaCom::terbuka:
        case AkhirBukaCom::tidak_tersambung: break;
    }
    return gagal("Printer di " + port +
                 " tidak tersambung. Nyalakan printer, atau pasangkan ulang printer di Pengaturan Bluetooth Windows.");
}

GalatPerintah pesan_kirim_com(const PrinterCom& tujuan) {
    return gagal("Gagal mengirim data ke printer di " + nama_port(tujuan) +
                 ". Periksa printer menyala, kertasnya, dan tutupnya.");
}

Hasil<Kosong> kirim_ke_com(PortComOS& port, const PrinterCom& tujuan, std::span<const std::uint8_t> data,
                           std::optional<std::chrono::seconds> batas, JamTunggu& jam) {
    std::optional<JamTunggu::Waktu> akhir;
    // The deadline is fixed once, before the wait for the turn, so waiting, opening, sending and
    // draining all spend the same time. Without batas, the turn and the opening still have bounds
    // of their own.
    if (batas) akhir = jam.sekarang() + *batas;
    // One use of a port at a time in this program: Windows opens a COM port for one handle
    // only, so a second use at once would read as held by another program.
    const auto giliran =
        giliran_printer().ambil(kunci_giliran(tujuan), akhir ? *akhir : jam.sekarang() + BATAS_TUNGGU_GILIRAN, jam);
    if (!giliran) return pesan_kirim_com(tujuan);
    auto batas_buka = BATAS_BUKA_COM;
    // Rounding up and the lower bound keep the opening time at 1 ms or more: 0.4 ms left gives 1
    // ms, and so does a deadline that passed while waiting for the turn.
    if (akhir)
        batas_buka = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(*akhir - jam.sekarang()),
                                std::chrono::milliseconds(1), BATAS_BUKA_COM);
    // Declared after giliran and so destroyed before it: the port is closed by the time the next
    // user gets the turn.
    auto bukaan = port.buka_com(tujuan.nomor, tujuan.baud, batas_buka);
    if (bukaan.akhir != AkhirBukaCom::terbuka || !bukaan.sambungan) return pesan_buka_com(bukaan.akhir, tujuan);
    auto& sambungan = *bukaan.sambungan;
    const bool utuh = kirim_berjaga(data, akhir, jam, [&](std::span<const std::uint8_t> potongan, JamTunggu::Waktu tenggat) {
        return static_cast<HasilTawaran>(sambungan.tawarkan(potongan, tenggat));
    });
    if (!utuh) return pesan_kirim_com(tujuan);
    const auto panjang = static_cast<std::uint64_t>(data.size());
    bool pertama = true;
    // Having handed over every byte is not yet success: the port stays open until its send queue
    // has drained, because closing it earlier could lose the end of the receipt.
    const bool tuntas = tunggu_tuntas(panjang, akhir, jam, [&](JamTunggu::Waktu tenggat) -> LihatTuntas {
        // The first look comes at once; later ones are spaced by JEDA_LIHAT_ANTREAN, cut short
        // where tenggat comes sooner.
        if (!pertama) jam.tunggu_sampai(std::min(jam.sekarang() + JEDA_LIHAT_ANTREAN, tenggat));
        pertama = false;
        const auto antrean = sambungan.antrean_kirim();
        if (!antrean) return {LihatTuntas::Akhir::gagal, std::nullopt};
        // Progress is what has left the queue: of 1000 bytes with 300 still queued, 700 are out.
        // The min keeps a queue reported longer than the data, say 1200, at 0 instead of wrapping
        // the unsigned subtraction.
        return {LihatTuntas::Akhir::berjalan, panjang - std::min(*antrean, panjang)};
    });
    if (!tuntas) return pesan_kirim_com(tujuan);
    return Kosong{};
}

Hasil<StatusPrinter> status_com(PortComOS& port, const PrinterCom& tujuan, KutubLaci laci_terbuka_saat,
                                JamTunggu& jam) {
    const auto giliran = giliran_printer().ambil(kunci_giliran(tujuan), jam.sekarang() + BATAS_GILIRAN_STATUS, jam);
    // A port busy with another job says nothing about the printer, so the state is unknown, not
    // offline.
    if (!giliran) return StatusPrinter{KeadaanPrinter::tidak_diketahui, SumberStatus::port, std::nullopt};
    auto bukaan = port.buka_com(tujuan.nomor, tujuan.baud, BATAS_BUKA_COM);
    // A printer that cannot be reached is a valid status, offline; a port that is missing, held by
    // another program or refusing its settings is answered as an error with its own message.
    if (bukaan.akhir == AkhirBukaCom::tidak_tersambung || (bukaan.akhir == AkhirBukaCom::terbuka && !bukaan.sambungan))
        return StatusPrinter{KeadaanPrinter::offline, SumberStatus::port, std::nullopt};
    if (bukaan.akhir != AkhirBukaCom::terbuka) return pesan_buka_com(bukaan.akhir, tujuan);
    // The replies' bound starts once the port is open: a link that took long to come up does
    // not leave the printer less time to answer. It leaves room to open the port once more.
    const auto batas_akhir = jam.sekarang() + BATAS_SAMBUNG_STATUS + 3 * BATAS_BALASAN_STATUS;
    const auto buka_ulang = [&](std::chrono::milliseconds batas) {
        return sebagai_status(port.buka_com(tujuan.nomor, tujuan.baud, batas).sambungan);
    };
    // The connection is handed over for good, since the port must be closed before buka_ulang can
    // open it again.
    const auto balasan = tanya_status_escpos(sebagai_status(std::move(bukaan.sambungan)), buka_ulang, batas_akhir, jam);
    auto status = baca_status_escpos(balasan, laci_terbuka_saat);
    // The reply reader is shared with network printers and may name the network as source; here
    // the answer came through the port. Other sources are kept.
    if (status.sumber == SumberStatus::jaringan) status.sumber = SumberStatus::port;
    return status;
}

BacaanLaci baca_laci_com(PortComOS& port, const PrinterCom& tujuan, KutubLaci laci_terbuka_saat,
                         std::chrono::milliseconds batas_buka, JamTunggu& jam) {
    auto bukaan = port.buka_com(tujuan.nomor, tujuan.baud, batas_buka);
    // Every failed opening, whatever its reason, gives the same outcome; no message is made here.
    if (bukaan.akhir != AkhirBukaCom::terbuka || !bukaan.sambungan)
        return {AkhirBacaLaci::tidak_tersambung, LaciPrinter::tidak_diketahui};
    bool putus = false;
    const auto balasan = tanya_satu_status(*bukaan.sambungan, 1, jam.sekarang() + BATAS_BALASAN_STATUS, jam, putus);
    bukaan.sambungan.reset();
    // putus is not consulted: a broken link and a silent printer both count as unanswered.
    if (!balasan) return {AkhirBacaLaci::tidak_dijawab, LaciPrinter::tidak_diketahui};
    return {AkhirBacaLaci::terbaca, laci_dari_balasan(balasan, laci_terbuka_saat)};
}

// The seam of a host without COM ports.
class PortComKosong final : public PortComOS {
public:
    // An empty list, not none, so daftar_port_com succeeds with no ports instead of reporting a
    // failed read.
    std::optional<std::vector<PortComTerpasang>> baca_port_com() override { return std::vector<PortComTerpasang>{}; }
    // The default BukaanCom says tidak_ada, so a send or status request here is told that the port
    // does not exist.
    BukaanCom buka_com(unsigned, std::uint32_t, std::chrono::milliseconds) override { return {}; }
};

PortComOS& PrinterOS::port_com() {
    // Static so that the returned reference outlives the call; the object has no state, so all
    // callers can share it.
    static PortComKosong kosong;
    return kosong;
}

}  // namespace pelanto
