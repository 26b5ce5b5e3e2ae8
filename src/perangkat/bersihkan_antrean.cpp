/*
 * Clears one queue from a single listing: the printer is resolved, the account and the jobs are
 * read, then each job passes the filters before its own delete call. All the reads come before the
 * first delete, so a failure answer means no job was deleted.
 */
#include "perangkat/bersihkan_antrean.h"

#include "perangkat/pengikut_pekerjaan.h"
#include "perangkat/printer_id.h"
#include "perangkat/utf16.h"

namespace pelanto {

bool pekerjaan_menunggu(std::uint32_t status) {
    using namespace bendera_pekerjaan;
    // Other bits don't matter by themselves: a status of 0 waits, but a paused job that also
    // carries MENCETAK does not.
    return (status & (DITULIS | MENCETAK | DIHAPUS_SEDANG | DIHAPUS | TERCETAK | SELESAI)) == 0;
}

bool pengguna_sama(std::u16string_view a, std::u16string_view b) {
    // Without the empty check two empty names would match; equal sizes keep b[i] in range.
    if (a.empty() || a.size() != b.size()) return false;
    auto kecil = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (kecil(a[i]) != kecil(b[i])) return false;
    return true;
}

Hasil<std::uint32_t> bersihkan_antrean(PrinterOS& printer, std::string_view printer_id) {
    auto tujuan = urai_printer_id(printer_id, printer);
    if (!tujuan) return tujuan.galat();
    const auto* windows = std::get_if<PrinterWindows>(&tujuan.nilai());
    // Must come before the null test: `windows` is null for a COM printer too, which would then
    // get the network message.
    if (std::holds_alternative<PrinterCom>(tujuan.nilai())) return gagal("Printer port COM tidak memiliki antrean.");
    if (windows == nullptr) return gagal("Printer jaringan tidak memiliki antrean.");
    const auto gagal_baca = gagal("Gagal membaca antrean printer \"" + windows->nama + "\".");
    const auto saya = printer.pengguna_proses();
    if (!saya || saya->empty()) return gagal_baca;
    const auto nama = utf8_ke_utf16(windows->nama);
    const auto daftar = printer.daftar_pekerjaan(nama);
    if (!daftar) return gagal_baca;
    std::uint32_t terhapus = 0;
    for (const auto& p : *daftar) {
        if (!pekerjaan_menunggu(p.status) || !pengguna_sama(p.pengguna, *saya) || p.dokumen != NAMA_DOKUMEN_STRUK ||
            sedang_diikuti(nama, p.id))
            continue;
        // A delete that ends otherwise doesn't stop the loop: three matching jobs with one refused
        // answer 2.
        if (printer.hapus_pekerjaan(nama, p.id) == AkhirHapusPekerjaan::terhapus) ++terhapus;
    }
    return terhapus;
}

}  // namespace pelanto
