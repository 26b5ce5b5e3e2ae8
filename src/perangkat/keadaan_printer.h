#pragma once
// A printer's state as the page receives it from `status_printer`: what holds, the cashier's
// sentence for it, who said so, and the jobs waiting in a Windows queue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
};

struct StatusPrinter {
    KeadaanPrinter keadaan = KeadaanPrinter::tidak_diketahui;
    SumberStatus sumber = SumberStatus::jaringan;
    std::optional<std::uint32_t> antrean;  // jobs in a Windows printer's queue; none for a network printer
    bool operator==(const StatusPrinter&) const = default;
};

// True for `siap` and `kertas_hampir_habis` only.
bool bisa_mencetak(KeadaanPrinter keadaan);

// "kertas_habis" and so on: the enumerator's own name.
std::string_view nama_keadaan(KeadaanPrinter keadaan);
std::string_view nama_sumber(SumberStatus sumber);

// One short Indonesian sentence for the cashier, fixed for each state.
std::string_view pesan_keadaan(KeadaanPrinter keadaan);

// Compact JSON with the members in the order the page sees them:
// {"siap":…,"keadaan":"…","pesan":"…","sumber":"…","antrean":…}
std::string tulis_status_printer(const StatusPrinter& status);

}  // namespace pelanto
