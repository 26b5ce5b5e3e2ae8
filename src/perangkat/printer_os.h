#pragma once
// The operating-system side of printing: the spooler's printer list, one RAW spooler job,
// one raw TCP delivery. It only makes the Windows calls and says how they ended; which
// message the cashier sees, and in what order identifiers and data are tested, is decided
// by the core (nama_printer.h, printer_id.h, kirim_cetak.h).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelanto {

enum class AkhirSpooler {
    terkirim,         // every byte written, the page and the document ended
    tidak_terbuka,    // OpenPrinterW failed; nothing else was called
    dokumen_ditolak,  // StartDocPrinterW failed; the printer was closed
    gagal_menulis,    // the page did not start, WritePrinter failed or wrote fewer bytes; the job was ended all the same
};

enum class AkhirJaringan {
    terkirim,          // connected, every byte accepted, closed
    tidak_tersambung,  // no socket, refused, unreachable, or no answer within 5 seconds
    gagal_mengirim,    // a send failed, timed out or accepted 0 bytes; the socket was closed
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

    // One IPv4 TCP connection to `alamat`:`port` (5-second connect time-out, 10-second send
    // time-out) that carries `data` and is closed before it returns.
    virtual AkhirJaringan kirim_tcp(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                    std::span<const std::uint8_t> data) = 0;
};

}  // namespace pelanto
