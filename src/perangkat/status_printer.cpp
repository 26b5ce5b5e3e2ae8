#include "perangkat/status_printer.h"

#include "perangkat/status_escpos.h"
#include "perangkat/status_spooler.h"
#include "perangkat/utf16.h"

namespace pelanto {

Hasil<StatusPrinter> periksa_status_printer(PrinterOS& printer, std::string_view printer_id) {
    auto tujuan = urai_printer_id(printer_id, printer);
    if (!tujuan) return tujuan.galat();
    if (const auto* windows = std::get_if<PrinterWindows>(&tujuan.nilai())) return status_spooler(printer, windows->nama);
    return status_jaringan(printer, std::get<PrinterJaringan>(tujuan.nilai()));
}

Hasil<StatusPrinter> status_spooler(PrinterOS& printer, const std::string& nama) {
    const auto bacaan = printer.baca_spooler(utf8_ke_utf16(nama));
    switch (bacaan.akhir) {
        case AkhirBacaSpooler::terbaca: return baca_status_spooler(bacaan.info);
        case AkhirBacaSpooler::tidak_terbuka: return gagal("Printer \"" + nama + "\" tidak ditemukan di Windows.");
        case AkhirBacaSpooler::gagal_membaca: break;
    }
    return StatusPrinter{KeadaanPrinter::tidak_diketahui, SumberStatus::spooler, std::nullopt};
}

StatusPrinter status_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan) {
    // The bound of the whole call is fixed before connecting, so a slow connect leaves the
    // replies less time rather than making the call longer.
    const auto batas_akhir = std::chrono::steady_clock::now() + BATAS_SAMBUNG_STATUS + 3 * BATAS_BALASAN_STATUS;
    auto sambungan = printer.sambung_status(tujuan.alamat, tujuan.port, BATAS_SAMBUNG_STATUS);
    if (!sambungan) return {KeadaanPrinter::offline, SumberStatus::jaringan, std::nullopt};
    const auto balasan = tanya_status_escpos(*sambungan, batas_akhir);
    sambungan.reset();  // closed before the answer: the printer is free for the receipt
    return baca_status_escpos(balasan);
}

}  // namespace pelanto
