#pragma once
// A Windows printer's state as its spooler reports it: status flags, the work-offline
// attribute and the queue. What a queue reports depends on its driver: many report nothing,
// and "no flag" then means "Windows knows of no problem", not "the printer is ready"; the
// answer's `sumber` "spooler" lets the page tell.

#include <cstdint>

#include "perangkat/keadaan_printer.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// The PRINTER_STATUS_* and PRINTER_ATTRIBUTE_* values the mapping reads (the Windows build
// checks them against the SDK's). Other flags are activity (busy, printing, warming up,
// power save…), not problems, and are ignored.
namespace bendera_spooler {
inline constexpr std::uint32_t DIJEDA = 0x1;                 // PAUSED
inline constexpr std::uint32_t GALAT = 0x2;                  // ERROR
inline constexpr std::uint32_t KERTAS_MACET = 0x8;           // PAPER_JAM
inline constexpr std::uint32_t KERTAS_HABIS = 0x10;          // PAPER_OUT
inline constexpr std::uint32_t MASALAH_KERTAS = 0x40;        // PAPER_PROBLEM
inline constexpr std::uint32_t OFFLINE = 0x80;               // OFFLINE
inline constexpr std::uint32_t BAKI_PENUH = 0x800;           // OUTPUT_BIN_FULL
inline constexpr std::uint32_t TIDAK_TERSEDIA = 0x1000;      // NOT_AVAILABLE
inline constexpr std::uint32_t TINTA_HABIS = 0x40000;        // NO_TONER
inline constexpr std::uint32_t PERLU_TINDAKAN = 0x100000;    // USER_INTERVENTION
inline constexpr std::uint32_t PINTU_TERBUKA = 0x400000;     // DOOR_OPEN
inline constexpr std::uint32_t SERVER_TAK_DIKENAL = 0x800000;  // SERVER_UNKNOWN
inline constexpr std::uint32_t ATRIBUT_KERJA_OFFLINE = 0x400;  // PRINTER_ATTRIBUTE_WORK_OFFLINE
}  // namespace bendera_spooler

// The state, in the order the cashier can fix things: paper out; door open; an error, a
// paper jam or other paper problem, a full output bin, no toner or a call for the user's
// hands; offline, not available, server unknown or "use printer offline" set; paused;
// otherwise ready. `sumber` is "spooler" and `antrean` the queue's job count.
StatusPrinter baca_status_spooler(const InfoSpooler& info);

}  // namespace pelanto
