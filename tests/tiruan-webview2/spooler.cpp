/*
 * Resolves the printer name, opens the printer and pushes the given bytes through one document
 * with one page. An empty name falls back to the default printer, and a name that cannot be
 * resolved is reported apart from other failures. A small owner class holds the handle, so each
 * return after a successful open closes it.
 */
#include "spooler.h"

#include <windows.h>

#include <winspool.h>

#include <algorithm>

#include <vector>

namespace tiruan {
namespace {

// The printer handle, closed once.
class PeganganPrinter {
public:
    explicit PeganganPrinter(HANDLE h) noexcept : h_(h) {}
    PeganganPrinter(const PeganganPrinter&) = delete;
    PeganganPrinter& operator=(const PeganganPrinter&) = delete;
    ~PeganganPrinter() {
        if (h_) ClosePrinter(h_);
    }
    HANDLE get() const noexcept { return h_; }

private:
    HANDLE h_;
};

std::wstring printer_bawaan() {
    DWORD n = 0;
    // The first call only asks for the size, terminating null included; n stays 0 when there is no
    // default printer.
    GetDefaultPrinterW(nullptr, &n);
    if (n == 0) return {};
    std::vector<wchar_t> buf(n);
    if (!GetDefaultPrinterW(buf.data(), &n)) return {};
    return buf.data();
}

}  // namespace

HasilSpooler kirim_ke_spooler(const std::wstring& printer, const std::wstring& nama_dokumen, const std::string& data) {
    std::wstring nama = printer.empty() ? printer_bawaan() : printer;
    if (nama.empty()) return HasilSpooler::printer_tidak_ada;
    HANDLE h = nullptr;
    if (!OpenPrinterW(nama.data(), &h, nullptr)) {
        const DWORD galat = GetLastError();
        return galat == ERROR_INVALID_PRINTER_NAME || galat == ERROR_INVALID_NAME ? HasilSpooler::printer_tidak_ada
                                                                                : HasilSpooler::gagal;
    }
    PeganganPrinter pegangan(h);
    std::wstring dokumen = nama_dokumen;
    wchar_t jenis[] = L"RAW";
    DOC_INFO_1W info{dokumen.data(), nullptr, jenis};
    if (StartDocPrinterW(h, 1, reinterpret_cast<BYTE*>(&info)) == 0) return HasilSpooler::gagal;
    bool baik = StartPagePrinter(h) != FALSE;
    std::size_t terkirim = 0;
    while (baik && terkirim < data.size()) {
        // Pieces of at most 1 MiB keep the count within a DWORD: 2.5 MiB goes out as 1, 1 and 0.5.
        const DWORD potong = static_cast<DWORD>(std::min<std::size_t>(data.size() - terkirim, 1 << 20));
        DWORD ditulis = 0;
        // A write that takes no bytes counts as failure, or the loop would never end.
        baik = WritePrinter(h, const_cast<char*>(data.data() + terkirim), potong, &ditulis) && ditulis > 0;
        terkirim += ditulis;
    }
    if (!EndPagePrinter(h)) baik = false;
    if (!EndDocPrinter(h)) baik = false;
    return baik ? HasilSpooler::berhasil : HasilSpooler::gagal;
}

}  // namespace tiruan
