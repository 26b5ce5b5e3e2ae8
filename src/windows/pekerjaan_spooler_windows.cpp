// One spooler job read, deleted or listed, and the account this process runs as. Each call
// opens the printer with PRINTER_ACCESS_USE only: what every user holds on the jobs they
// printed themselves, so no administrator right is asked for.

#include <lmcons.h>

#include <vector>

#include "perangkat/pengikut_pekerjaan.h"
#include "windows/pegangan_printer.h"
#include "windows/printer_windows.h"

namespace pelanto {
namespace {

static_assert(bendera_pekerjaan::DIJEDA == JOB_STATUS_PAUSED);
static_assert(bendera_pekerjaan::GALAT == JOB_STATUS_ERROR);
static_assert(bendera_pekerjaan::DIHAPUS_SEDANG == JOB_STATUS_DELETING);
static_assert(bendera_pekerjaan::DITULIS == JOB_STATUS_SPOOLING);
static_assert(bendera_pekerjaan::MENCETAK == JOB_STATUS_PRINTING);
static_assert(bendera_pekerjaan::OFFLINE == JOB_STATUS_OFFLINE);
static_assert(bendera_pekerjaan::KERTAS_HABIS == JOB_STATUS_PAPEROUT);
static_assert(bendera_pekerjaan::TERCETAK == JOB_STATUS_PRINTED);
static_assert(bendera_pekerjaan::DIHAPUS == JOB_STATUS_DELETED);
static_assert(bendera_pekerjaan::SELESAI == JOB_STATUS_COMPLETE);

PeganganPrinter buka_untuk_pengguna(const std::u16string& nama) {
    std::wstring nama_w(nama.begin(), nama.end());
    PRINTER_DEFAULTSW bawaan{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE mentah = nullptr;
    if (!OpenPrinterW(nama_w.data(), &mentah, &bawaan)) return {};
    return PeganganPrinter(mentah);
}

// A job the spooler does not hold: Windows fails GetJobW and SetJobW with
// ERROR_INVALID_PARAMETER; Wine's spooler fails them setting no error at all (the caller
// clears the code before the call, so a stale one is not read).
bool pekerjaan_tidak_ada(DWORD galat) { return galat == ERROR_INVALID_PARAMETER || galat == ERROR_SUCCESS; }

PekerjaanSpooler dari_info(const JOB_INFO_1W& info) {
    PekerjaanSpooler p;
    p.id = info.JobId;
    p.status = info.Status;
    p.posisi = info.Position;
    if (info.pUserName != nullptr) p.pengguna = reinterpret_cast<const char16_t*>(info.pUserName);
    if (info.pDocument != nullptr) p.dokumen = reinterpret_cast<const char16_t*>(info.pDocument);
    return p;
}

}  // namespace

BacaanPekerjaan baca_pekerjaan_windows(const std::u16string& nama, std::uint32_t id) {
    const auto printer = buka_untuk_pengguna(nama);
    if (!printer) return {AkhirBacaPekerjaan::gagal_membaca, {}};
    // The probe fails by design (no buffer) and reports the size; a job that is not there
    // fails it otherwise.
    DWORD perlu = 0;
    SetLastError(ERROR_SUCCESS);
    if (!GetJobW(printer.get(), id, 1, nullptr, 0, &perlu) && GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {pekerjaan_tidak_ada(GetLastError()) ? AkhirBacaPekerjaan::tidak_ada : AkhirBacaPekerjaan::gagal_membaca, {}};
    if (perlu < sizeof(JOB_INFO_1W)) return {AkhirBacaPekerjaan::gagal_membaca, {}};
    std::vector<BYTE> penyangga(perlu);  // from operator new, so aligned for the record
    SetLastError(ERROR_SUCCESS);
    if (!GetJobW(printer.get(), id, 1, penyangga.data(), perlu, &perlu))
        return {pekerjaan_tidak_ada(GetLastError()) ? AkhirBacaPekerjaan::tidak_ada : AkhirBacaPekerjaan::gagal_membaca, {}};
    return {AkhirBacaPekerjaan::terbaca, dari_info(*reinterpret_cast<const JOB_INFO_1W*>(penyangga.data()))};
}

AkhirHapusPekerjaan hapus_pekerjaan_windows(const std::u16string& nama, std::uint32_t id) {
    const auto printer = buka_untuk_pengguna(nama);
    if (!printer) return AkhirHapusPekerjaan::ditolak;
    SetLastError(ERROR_SUCCESS);
    if (SetJobW(printer.get(), id, 0, nullptr, JOB_CONTROL_DELETE)) return AkhirHapusPekerjaan::terhapus;
    return pekerjaan_tidak_ada(GetLastError()) ? AkhirHapusPekerjaan::tidak_ada : AkhirHapusPekerjaan::ditolak;
}

std::optional<std::vector<PekerjaanSpooler>> daftar_pekerjaan_windows(const std::u16string& nama) {
    const auto printer = buka_untuk_pengguna(nama);
    if (!printer) return std::nullopt;
    constexpr DWORD SEMUA = 0xFFFF;  // more jobs than any receipt queue holds
    DWORD perlu = 0;
    DWORD jumlah = 0;
    // The probe succeeds for an empty queue and otherwise fails by design (no buffer),
    // reporting the size; any other error is a failed read. Wine's spooler, which never
    // keeps a job, fails it setting no error and no size: an empty queue too. A queue that
    // grows between the two calls is a failed read, not a second try.
    SetLastError(ERROR_SUCCESS);
    if (!EnumJobsW(printer.get(), 0, SEMUA, 1, nullptr, 0, &perlu, &jumlah) && GetLastError() != ERROR_SUCCESS &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return std::nullopt;
    std::vector<PekerjaanSpooler> daftar;
    if (perlu == 0) return daftar;
    std::vector<BYTE> penyangga(perlu);
    jumlah = 0;
    if (!EnumJobsW(printer.get(), 0, SEMUA, 1, penyangga.data(), perlu, &perlu, &jumlah)) return std::nullopt;
    const auto* info = reinterpret_cast<const JOB_INFO_1W*>(penyangga.data());
    daftar.reserve(jumlah);
    for (DWORD i = 0; i < jumlah; ++i) daftar.push_back(dari_info(info[i]));
    return daftar;
}

std::optional<std::u16string> pengguna_proses_windows() {
    wchar_t nama[UNLEN + 1]{};
    DWORD panjang = UNLEN + 1;
    if (!GetUserNameW(nama, &panjang) || panjang == 0) return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(nama), panjang - 1);  // the count holds the terminator
}

}  // namespace pelanto
