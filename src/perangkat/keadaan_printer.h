#pragma once
// A printer's state as the page receives it from `status_printer`: what holds, the cashier's
// sentence for it, who said so, and the jobs waiting in a Windows queue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/hasil.h"

namespace pelanto {

// Where several hold, the one the cashier can fix first wins, in the order the readers
// apply: paper, cover, error, offline, paused.
enum class KeadaanPrinter {
    siap,
    kertas_hampir_habis,  // still ready: it prints, but the roll ends soon
    kertas_habis,
    tutup_terbuka,
    offline,
    dijeda,
    galat,
    tidak_diketahui,
};

enum class SumberStatus {
    printer,   // the printer itself answered with status bytes
    jaringan,  // only the network spoke: no connection, or a connection and no status
    spooler,   // Windows' spooler reported it (a driver that reports nothing reads as ready)
    port,      // only a COM port spoke: its link did not come up, or no status came over it
};

// The cash drawer on the printer's drawer connector, as its switch reads.
enum class LaciPrinter {
    terbuka,
    tertutup,
    tidak_diketahui,  // a Windows printer (the spooler has no such flag), or no DLE EOT 1 reply
};

// Which level of the drawer connector's pin 3 means "open". Drawers wire their switch either
// way. The default is `rendah`, as in Epson's ePOS SDK (its drawerOpenLevel defaults to
// LOW); the pin is pulled up in the printer, so with it a printer with no drawer
// plugged in reads closed and a wait for the drawer ends at once.
enum class KutubLaci { tinggi, rendah };
inline constexpr KutubLaci KUTUB_LACI_BAWAAN = KutubLaci::rendah;

struct StatusPrinter {
    KeadaanPrinter keadaan = KeadaanPrinter::tidak_diketahui;
    SumberStatus sumber = SumberStatus::jaringan;
    std::optional<std::uint32_t> antrean;  // jobs in a Windows printer's queue; none for a network printer
    LaciPrinter laci = LaciPrinter::tidak_diketahui;
    bool operator==(const StatusPrinter&) const = default;
};

// The drawer as a DLE EOT 1 reply shows it (bit 2: pin 3 high); none: no reply.
LaciPrinter laci_dari_balasan(std::optional<std::uint8_t> balasan_printer, KutubLaci terbuka_saat);

// The page's `laci_terbuka_saat` as the command got it: absent is KUTUB_LACI_BAWAAN; "tinggi"
// or "rendah"; anything else is refused with "Opsi laciTerbukaSaat harus "tinggi" atau
// "rendah".".
Hasil<KutubLaci> baca_kutub_laci(const nlohmann::json& argumen);

std::string_view nama_laci(LaciPrinter laci);

// True for `siap` and `kertas_hampir_habis` only.
bool bisa_mencetak(KeadaanPrinter keadaan);

// "kertas_habis" and so on: the enumerator's own name.
std::string_view nama_keadaan(KeadaanPrinter keadaan);
std::string_view nama_sumber(SumberStatus sumber);

// One short Indonesian sentence for the cashier, fixed for each state.
std::string_view pesan_keadaan(KeadaanPrinter keadaan);

// Compact JSON with the members in the order the page sees them:
// {"siap":…,"keadaan":"…","pesan":"…","sumber":"…","antrean":…,"laci":"…"}
std::string tulis_status_printer(const StatusPrinter& status);

}  // namespace pelanto
