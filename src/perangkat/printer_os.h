#pragma once
// The operating-system side of printing: the spooler's printer list, one RAW spooler job
// (and, for a job that is followed, its id, its state, its delete), a queue's jobs and the
// account's name, one raw TCP delivery, a spooler printer's state and a status connection to
// a network printer. It only makes the Windows calls and says how they ended; which message
// the cashier sees, in what order identifiers and data are tested, what a printer's or a
// job's state means and when to look or give up, is decided by the core (nama_printer.h,
// printer_id.h, kirim_cetak.h, pengikut_pekerjaan.h, bersihkan_antrean.h, status_printer.h).

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelanto {

class PortComOS;

enum class AkhirSpooler {
    terkirim,         // every byte written, the page and the document ended
    tidak_terbuka,    // OpenPrinterW failed; nothing else was called
    dokumen_ditolak,  // StartDocPrinterW failed; the printer was closed
    gagal_menulis,    // the page did not start, WritePrinter failed or wrote fewer bytes; the job was ended all the same
};

enum class AkhirJaringan {
    terkirim,          // connected, every byte taken by the printer, closed
    tidak_tersambung,  // no socket, refused, unreachable, or no answer within 5 seconds
    gagal_mengirim,    // a send failed or stalled, or the printer did not take every byte; the socket was reset
};

// What the spooler says of one installed printer (GetPrinterW level 2).
struct InfoSpooler {
    std::uint32_t status = 0;   // PRINTER_INFO_2W::Status, the PRINTER_STATUS_* flags
    std::uint32_t atribut = 0;  // PRINTER_INFO_2W::Attributes, the PRINTER_ATTRIBUTE_* flags
    std::uint32_t antrean = 0;  // PRINTER_INFO_2W::cJobs, the jobs in its queue
};

enum class AkhirBacaSpooler {
    terbaca,        // the printer was opened and read; the handle was closed
    tidak_terbuka,  // OpenPrinterW failed; nothing else was called
    gagal_membaca,  // GetPrinterW failed; the handle was closed
};

struct BacaanSpooler {
    AkhirBacaSpooler akhir = AkhirBacaSpooler::gagal_membaca;
    InfoSpooler info;  // meaningful only when `akhir` is terbaca
};

// A RAW spooler document as cetak_raw makes it, with the job's id that StartDocPrinterW
// returned (0 when the document did not start).
struct CetakanSpooler {
    AkhirSpooler akhir = AkhirSpooler::tidak_terbuka;
    std::uint32_t id_pekerjaan = 0;
};

// One job of a spooler queue (JOB_INFO_1W).
struct PekerjaanSpooler {
    std::uint32_t id = 0;        // JobId
    std::uint32_t status = 0;    // Status, the JOB_STATUS_* flags
    std::uint32_t posisi = 0;    // Position in the queue, 1 for the first
    std::u16string pengguna;     // pUserName, the account that printed it (empty when none)
    std::u16string dokumen;      // pDocument, the document's name (empty when none)
};

// The document name of every receipt this program hands the spooler: the queue cleaner
// knows this program's jobs by it.
inline constexpr char16_t NAMA_DOKUMEN_STRUK[] = u"Struk Pelanto Vuzoz";

enum class AkhirBacaPekerjaan {
    terbaca,        // the job is in the queue; `pekerjaan` holds it
    tidak_ada,      // the printer opened, and it holds no job of that id (it left the queue)
    gagal_membaca,  // the printer did not open, or GetJobW failed otherwise
};

struct BacaanPekerjaan {
    AkhirBacaPekerjaan akhir = AkhirBacaPekerjaan::gagal_membaca;
    PekerjaanSpooler pekerjaan;
};

enum class AkhirHapusPekerjaan {
    terhapus,   // SetJobW accepted JOB_CONTROL_DELETE
    tidak_ada,  // the printer opened, and it holds no job of that id
    ditolak,    // the printer did not open, or SetJobW refused (access denied, anything else)
};

// One open TCP connection to a network printer, used to ask for its state. Destroying it
// closes the socket at once (such printers often serve one connection at a time).
class SambunganStatus {
public:
    using Waktu = std::chrono::steady_clock::time_point;
    virtual ~SambunganStatus() = default;

    // Offers every byte of `bita`; false when a send fails, times out (500 ms) or takes
    // nothing.
    virtual bool kirim(std::span<const std::uint8_t> bita) = 0;

    // Waits until bytes are waiting or `batas` has passed (a `batas` already past only
    // looks), then takes what is waiting, at most 256 bytes. Empty: nothing came in time.
    // None: the printer closed the connection, or the read failed.
    virtual std::optional<std::vector<std::uint8_t>> terima(Waktu batas) = 0;
};

class PrinterOS {
public:
    virtual ~PrinterOS() = default;

    // EnumPrintersW at level 4 with PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS: every
    // record's pPrinterName in the order Windows returns them, as UTF-16 code units without
    // the terminator, unchecked. Empty when the size probe reports 0 bytes; none when the
    // second call fails. Read afresh at every call.
    virtual std::optional<std::vector<std::u16string>> baca_nama_printer() = 0;

    // One "RAW" spooler document of one page holding `data`, written in one WritePrinter
    // call, to the printer named `nama`. The printer handle is closed before it returns.
    virtual AkhirSpooler cetak_raw(const std::u16string& nama, std::span<const std::uint8_t> data) = 0;

    // One IPv4 TCP connection to `alamat`:`port` (5-second connect time-out) that carries
    // `data` in pieces (kirim_berjaga: it fails only when the printer takes no byte for
    // BATAS_MACET), then shuts its sending side and waits until the printer has taken every
    // byte (tunggu_tuntas: the printer closed, or acknowledged our close) under the same
    // stall rule: terkirim only then. Closed before it returns; reset instead when the
    // delivery failed, so nothing more of it reaches the printer.
    virtual AkhirJaringan kirim_tcp(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                    std::span<const std::uint8_t> data) = 0;

    // OpenPrinterW of `nama` with no default settings, GetPrinterW at level 2, ClosePrinter.
    virtual BacaanSpooler baca_spooler(const std::u16string& nama) = 0;

    // One IPv4 TCP connection to `alamat`:`port`, waiting at most `batas_sambung` for it.
    // None when there is no socket, or the connection was refused, unreachable or not made
    // in time.
    virtual std::unique_ptr<SambunganStatus> sambung_status(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                                            std::chrono::milliseconds batas_sambung) = 0;

    // The same document as cetak_raw, by the same calls, keeping the job's id; `saat_dimulai`
    // is called with that id once StartDocPrinterW has returned it, before the document is
    // ended (while it is still being written, so nothing else takes it for a waiting job).
    virtual CetakanSpooler cetak_raw_berid(const std::u16string& nama, std::span<const std::uint8_t> data,
                                           const std::function<void(std::uint32_t)>& saat_dimulai) = 0;

    // kirim_tcp with one bound for the whole delivery besides the stall bound: the connect
    // waits at most `batas`, and the sending ends as failed once `batas` has passed since the
    // call with bytes left.
    virtual AkhirJaringan kirim_tcp_berbatas(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                             std::span<const std::uint8_t> data, std::chrono::milliseconds batas) = 0;

    // OpenPrinterW of `nama` with PRINTER_ACCESS_USE (what any user has on their own jobs),
    // GetJobW at level 1 for job `id`, ClosePrinter.
    virtual BacaanPekerjaan baca_pekerjaan(const std::u16string& nama, std::uint32_t id) = 0;

    // OpenPrinterW of `nama` with PRINTER_ACCESS_USE, SetJobW(id, JOB_CONTROL_DELETE),
    // ClosePrinter. No administrator right is asked for.
    virtual AkhirHapusPekerjaan hapus_pekerjaan(const std::u16string& nama, std::uint32_t id) = 0;

    // OpenPrinterW of `nama` with PRINTER_ACCESS_USE, EnumJobsW at level 1 of every job in
    // the queue, ClosePrinter. None when the printer did not open or the jobs were not read.
    virtual std::optional<std::vector<PekerjaanSpooler>> daftar_pekerjaan(const std::u16string& nama) = 0;

    // The account this process runs as (GetUserNameW), as the spooler writes it into the
    // jobs it makes; none when it cannot be read.
    virtual std::optional<std::u16string> pengguna_proses() = 0;

    // The COM ports of this computer (port_com_os.h). A seam that has none hands one that
    // lists no port and opens none.
    virtual PortComOS& port_com();
};

}  // namespace pelanto
