/*
 * Connects the PrinterOS interface to the Windows functions and implements two of them here:
 * listing the printers and sending raw bytes through the spooler. The class holds no printer
 * state; its calls pass straight to free functions, and the port_com_ service is the one object it
 * owns. A raw print keeps a fixed order: open the printer, start the document, report the job id,
 * write one page, end the document. How far it got decides the outcome returned.
 */
#include "windows/printer_windows.h"

#include <cstring>
#include <iterator>
#include <string>

#include "windows/layanan_windows.h"
#include "windows/pegangan_printer.h"
#include "windows/port_com_windows.h"

namespace pelanto {
namespace {

// Names cross between char16_t and wchar_t by a cast or a unit-by-unit copy, which holds only
// while both types have the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows strings are UTF-16");
// Local printers (2) and connections (4) combine to 2 | 4 = 6, the flags given to both
// EnumPrintersW calls.
static_assert((PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS) == 6);

class PrinterOSWindows final : public PrinterOS {
public:
    std::optional<std::vector<std::u16string>> baca_nama_printer() override { return enum_printer_windows(); }
    AkhirSpooler cetak_raw(const std::u16string& nama, std::span<const std::uint8_t> data) override {
        // No callback is passed and the job id is dropped; cetak_raw_berid runs the same function
        // and keeps both.
        return cetak_raw_windows(nama, data).akhir;
    }
    AkhirJaringan kirim_tcp(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                            std::span<const std::uint8_t> data) override {
        return kirim_tcp_windows(alamat, port, data);
    }
    BacaanSpooler baca_spooler(const std::u16string& nama) override { return baca_spooler_windows(nama); }
    std::unique_ptr<SambunganStatus> sambung_status(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                                    std::chrono::milliseconds batas_sambung) override {
        return sambung_status_windows(alamat, port, batas_sambung);
    }
    CetakanSpooler cetak_raw_berid(const std::u16string& nama, std::span<const std::uint8_t> data,
                                   const std::function<void(std::uint32_t)>& saat_dimulai) override {
        return cetak_raw_windows(nama, data, &saat_dimulai);
    }
    AkhirJaringan kirim_tcp_berbatas(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                     std::span<const std::uint8_t> data, std::chrono::milliseconds batas) override {
        return kirim_tcp_windows(alamat, port, data, batas);
    }
    BacaanPekerjaan baca_pekerjaan(const std::u16string& nama, std::uint32_t id) override {
        return baca_pekerjaan_windows(nama, id);
    }
    AkhirHapusPekerjaan hapus_pekerjaan(const std::u16string& nama, std::uint32_t id) override {
        return hapus_pekerjaan_windows(nama, id);
    }
    std::optional<std::vector<PekerjaanSpooler>> daftar_pekerjaan(const std::u16string& nama) override {
        return daftar_pekerjaan_windows(nama);
    }
    std::optional<std::u16string> pengguna_proses() override { return pengguna_proses_windows(); }
    PortComOS& port_com() override { return *port_com_; }

private:
    std::unique_ptr<PortComOS> port_com_ = buat_port_com_windows();
};

}  // namespace

std::unique_ptr<PrinterOS> buat_printer_windows() { return std::make_unique<PrinterOSWindows>(); }

// Asks twice: first for the size, then for the records. An empty list means there was nothing to
// list, nullopt that the second call failed, for instance because a printer added in between made
// the buffer too small.
std::optional<std::vector<std::u16string>> enum_printer_windows() {
    constexpr DWORD bendera = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD perlu = 0;
    DWORD jumlah = 0;
    // The probe fails by design (no buffer); only the size it reports counts.
    static_cast<void>(EnumPrintersW(bendera, nullptr, 4, nullptr, 0, &perlu, &jumlah));
    if (perlu == 0) return std::vector<std::u16string>{};

    // Zero-filled, and from operator new, so aligned for the records Windows writes into it.
    std::vector<BYTE> penyangga(perlu);
    jumlah = 0;
    if (!EnumPrintersW(bendera, nullptr, 4, penyangga.data(), perlu, &perlu, &jumlah)) return std::nullopt;

    std::vector<std::u16string> nama;
    nama.reserve(jumlah);
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(penyangga.data());
    for (DWORD i = 0; i < jumlah; ++i) {
        // The name pointers lead into the same buffer as the records, so each name is copied out
        // before the buffer is freed.
        const wchar_t* n = info[i].pPrinterName;
        if (n == nullptr) n = L"";
        nama.emplace_back(reinterpret_cast<const char16_t*>(n), std::wcslen(n));
    }
    return nama;
}

// The id returned is 0 until StartDocPrinterW has made a job; from then on it is returned even
// with gagal_menulis, so the caller can still look the job up.
CetakanSpooler cetak_raw_windows(const std::u16string& nama, std::span<const std::uint8_t> data,
                                 const std::function<void(std::uint32_t)>* saat_dimulai) {
    if (data.size() > MAXDWORD) return {AkhirSpooler::gagal_menulis, 0};  // one WritePrinter call cannot carry it
    std::wstring nama_w(nama.begin(), nama.end());
    HANDLE mentah = nullptr;
    if (!OpenPrinterW(nama_w.data(), &mentah, nullptr)) return {AkhirSpooler::tidak_terbuka, 0};
    const PeganganPrinter printer(mentah);

    // The - 1 leaves out the array's terminating null; wstring adds its own.
    std::wstring nama_dokumen(std::begin(NAMA_DOKUMEN_STRUK), std::end(NAMA_DOKUMEN_STRUK) - 1);
    wchar_t jenis_data[] = L"RAW";
    DOC_INFO_1W info{};
    info.pDocName = nama_dokumen.data();
    info.pOutputFile = nullptr;
    info.pDatatype = jenis_data;
    const DWORD id = StartDocPrinterW(printer.get(), 1, reinterpret_cast<LPBYTE>(&info));
    if (id == 0) return {AkhirSpooler::dokumen_ditolak, 0};
    if (saat_dimulai != nullptr && *saat_dimulai) {
        try {
            (*saat_dimulai)(id);
        } catch (...) {
            // The document is ended all the same; the caller sees what it could not do.
        }
    }

    // A started document is always ended, never cancelled; the End calls' results are not
    // examined. An empty receipt still makes one empty page.
    AkhirSpooler akhir = AkhirSpooler::gagal_menulis;
    if (StartPagePrinter(printer.get())) {
        // An empty span may have a null data(), so a zero-byte write points at this byte instead.
        std::uint8_t kosong = 0;
        void* isi = data.empty() ? &kosong : const_cast<std::uint8_t*>(data.data());
        DWORD tertulis = 0;
        const DWORD panjang = static_cast<DWORD>(data.size());
        // Success needs the full count: 600 bytes asked and 500 taken leaves gagal_menulis in
        // place.
        if (WritePrinter(printer.get(), isi, panjang, &tertulis) && tertulis == panjang) akhir = AkhirSpooler::terkirim;
    }
    EndPagePrinter(printer.get());
    EndDocPrinter(printer.get());
    return {akhir, id};
}

}  // namespace pelanto
