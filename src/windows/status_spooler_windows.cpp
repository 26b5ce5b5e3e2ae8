#include <vector>

#include "perangkat/status_spooler.h"
#include "windows/pegangan_printer.h"
#include "windows/printer_windows.h"

namespace pelanto {

static_assert(bendera_spooler::DIJEDA == PRINTER_STATUS_PAUSED);
static_assert(bendera_spooler::GALAT == PRINTER_STATUS_ERROR);
static_assert(bendera_spooler::KERTAS_MACET == PRINTER_STATUS_PAPER_JAM);
static_assert(bendera_spooler::KERTAS_HABIS == PRINTER_STATUS_PAPER_OUT);
static_assert(bendera_spooler::MASALAH_KERTAS == PRINTER_STATUS_PAPER_PROBLEM);
static_assert(bendera_spooler::OFFLINE == PRINTER_STATUS_OFFLINE);
static_assert(bendera_spooler::BAKI_PENUH == PRINTER_STATUS_OUTPUT_BIN_FULL);
static_assert(bendera_spooler::TIDAK_TERSEDIA == PRINTER_STATUS_NOT_AVAILABLE);
static_assert(bendera_spooler::TINTA_HABIS == PRINTER_STATUS_NO_TONER);
static_assert(bendera_spooler::PERLU_TINDAKAN == PRINTER_STATUS_USER_INTERVENTION);
static_assert(bendera_spooler::PINTU_TERBUKA == PRINTER_STATUS_DOOR_OPEN);
static_assert(bendera_spooler::SERVER_TAK_DIKENAL == PRINTER_STATUS_SERVER_UNKNOWN);
static_assert(bendera_spooler::ATRIBUT_KERJA_OFFLINE == PRINTER_ATTRIBUTE_WORK_OFFLINE);

BacaanSpooler baca_spooler_windows(const std::u16string& nama) {
    std::wstring nama_w(nama.begin(), nama.end());
    HANDLE mentah = nullptr;
    if (!OpenPrinterW(nama_w.data(), &mentah, nullptr)) return {AkhirBacaSpooler::tidak_terbuka, {}};
    const PeganganPrinter printer(mentah);

    // The probe fails by design (no buffer); only the size it reports counts. A printer whose
    // record grows between the two calls is a failed read, not a second try.
    DWORD perlu = 0;
    static_cast<void>(GetPrinterW(printer.get(), 2, nullptr, 0, &perlu));
    if (perlu < sizeof(PRINTER_INFO_2W)) return {AkhirBacaSpooler::gagal_membaca, {}};
    std::vector<BYTE> penyangga(perlu);  // from operator new, so aligned for the record
    if (!GetPrinterW(printer.get(), 2, penyangga.data(), perlu, &perlu)) return {AkhirBacaSpooler::gagal_membaca, {}};
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(penyangga.data());
    return {AkhirBacaSpooler::terbaca, {info->Status, info->Attributes, info->cJobs}};
}

}  // namespace pelanto
