/*
 * Finds out what state a printer is in by resolving its identifier to a Windows queue, a COM port
 * or a network address and asking each kind its own way. The network path takes the printer's
 * turn, connects, sends its status requests and folds the replies into one state. The single
 * drawer look shares the connecting and reply decoding but takes no turn itself.
 */
#include "perangkat/status_printer.h"

#include "perangkat/giliran_printer.h"
#include "perangkat/printer_com.h"
#include "perangkat/status_escpos.h"
#include "perangkat/status_spooler.h"
#include "perangkat/utf16.h"

namespace pelanto {

Hasil<StatusPrinter> periksa_status_printer(PrinterOS& printer, std::string_view printer_id,
                                            KutubLaci laci_terbuka_saat) {
    auto tujuan = urai_printer_id(printer_id, printer);
    if (!tujuan) return tujuan.galat();
    if (const auto* windows = std::get_if<PrinterWindows>(&tujuan.nilai())) return status_spooler(printer, windows->nama);
    if (const auto* com = std::get_if<PrinterCom>(&tujuan.nilai()))
        return status_com(printer.port_com(), *com, laci_terbuka_saat);
    // The other two kinds have returned by now; std::get would throw for a kind added without its
    // own branch.
    return status_jaringan(printer, std::get<PrinterJaringan>(tujuan.nilai()), laci_terbuka_saat);
}

Hasil<StatusPrinter> status_spooler(PrinterOS& printer, const std::string& nama) {
    const auto bacaan = printer.baca_spooler(utf8_ke_utf16(nama));
    switch (bacaan.akhir) {
        case AkhirBacaSpooler::terbaca: return baca_status_spooler(bacaan.info);
        case AkhirBacaSpooler::tidak_terbuka: return gagal("Printer \"" + nama + "\" tidak ditemukan di Windows.");
        case AkhirBacaSpooler::gagal_membaca: break;
    }
    // Only gagal_membaca gets here: the queue opened, so this is a successful result with an
    // unknown state, not a failure.
    return StatusPrinter{KeadaanPrinter::tidak_diketahui, SumberStatus::spooler, std::nullopt};
}

StatusPrinter status_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan, KutubLaci laci_terbuka_saat,
                              JamTunggu& jam) {
    // Held until the function returns, so the turn outlasts every connection made below.
    const auto giliran = giliran_printer().ambil(kunci_giliran(tujuan), jam.sekarang() + BATAS_GILIRAN_STATUS, jam);
    if (!giliran) return {KeadaanPrinter::tidak_diketahui, SumberStatus::jaringan, std::nullopt};
    // The bound of the whole call is fixed before connecting, so a slow connect leaves the
    // replies less time rather than making the call longer.
    const auto batas_akhir = jam.sekarang() + BATAS_SAMBUNG_STATUS + 3 * BATAS_BALASAN_STATUS;
    // The bound is 2,000 + 3 × 500 = 3,500 ms: a connect that takes 1,900 ms leaves 1,600 ms for
    // all three requests and any reconnects.
    auto sambungan = printer.sambung_status(tujuan.alamat, tujuan.port, BATAS_SAMBUNG_STATUS);
    if (!sambungan) return {KeadaanPrinter::offline, SumberStatus::jaringan, std::nullopt};
    const auto sambung_ulang = [&](std::chrono::milliseconds batas) {
        return printer.sambung_status(tujuan.alamat, tujuan.port, batas);
    };
    // Every connection is closed before the answer: the printer is free for the receipt.
    const auto balasan = tanya_status_escpos(std::move(sambungan), sambung_ulang, batas_akhir, jam);
    return baca_status_escpos(balasan, laci_terbuka_saat);
}

BacaanLaci baca_laci_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan, KutubLaci laci_terbuka_saat,
                              std::chrono::milliseconds batas_sambung, JamTunggu& jam) {
    auto sambungan = printer.sambung_status(tujuan.alamat, tujuan.port, batas_sambung);
    if (!sambungan) return {AkhirBacaLaci::tidak_tersambung, LaciPrinter::tidak_diketahui};
    bool putus = false;
    // `putus` goes unread: a closed connection and a silent printer both leave `balasan` empty and
    // end as tidak_dijawab.
    const auto balasan = tanya_satu_status(*sambungan, 1, jam.sekarang() + BATAS_BALASAN_STATUS, jam, putus);
    sambungan.reset();
    if (!balasan) return {AkhirBacaLaci::tidak_dijawab, LaciPrinter::tidak_diketahui};
    return {AkhirBacaLaci::terbaca, laci_dari_balasan(balasan, laci_terbuka_saat)};
}

}  // namespace pelanto
