#include "perangkat/kirim_cetak.h"

#include "perangkat/utf16.h"

namespace pelanto {

Hasil<Kosong> kirim_cetak(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data) {
    auto tujuan = urai_printer_id(printer_id, printer);
    if (!tujuan) return tujuan.galat();
    if (const auto* windows = std::get_if<PrinterWindows>(&tujuan.nilai()))
        return kirim_ke_spooler(printer, windows->nama, data);
    return kirim_ke_jaringan(printer, std::get<PrinterJaringan>(tujuan.nilai()), data);
}

Hasil<Kosong> kirim_ke_spooler(PrinterOS& printer, const std::string& nama, std::span<const std::uint8_t> data) {
    switch (printer.cetak_raw(utf8_ke_utf16(nama), data)) {
        case AkhirSpooler::terkirim: return Kosong{};
        case AkhirSpooler::tidak_terbuka: return gagal("Printer \"" + nama + "\" tidak ditemukan di Windows.");
        case AkhirSpooler::dokumen_ditolak: return gagal("Printer \"" + nama + "\" menolak pekerjaan cetak.");
        case AkhirSpooler::gagal_menulis: break;
    }
    return gagal("Gagal mengirim data ke printer \"" + nama + "\".");
}

Hasil<Kosong> kirim_ke_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan, std::span<const std::uint8_t> data) {
    switch (printer.kirim_tcp(tujuan.alamat, tujuan.port, data)) {
        case AkhirJaringan::terkirim: return Kosong{};
        case AkhirJaringan::tidak_tersambung:
            return gagal("Printer " + tulis_alamat(tujuan) + " tidak menjawab. Periksa printer menyala dan satu jaringan.");
        case AkhirJaringan::gagal_mengirim: break;
    }
    return gagal("Gagal mengirim data ke printer jaringan.");
}

}  // namespace pelanto
