#pragma once
// The real-time status of an ESC/POS receipt printer on the network: DLE EOT n asked over
// one connection, and the reply bytes read into a printer state.

#include <chrono>
#include <cstdint>
#include <optional>

#include "perangkat/keadaan_printer.h"
#include "perangkat/printer_os.h"

namespace pelanto {

inline constexpr std::chrono::milliseconds BATAS_SAMBUNG_STATUS{2'000};
inline constexpr std::chrono::milliseconds BATAS_BALASAN_STATUS{500};

// Every real-time status reply has bit 0 = 0, bit 1 = 1, bit 4 = 1 and bit 7 = 0. Any other
// byte (an echo of the request, an automatic status block, data of another mode) is not a
// reply.
constexpr bool bita_status(std::uint8_t b) { return (b & 0x93) == 0x12; }

// The replies that came, one per request; none where the printer did not answer.
struct BalasanEscpos {
    std::optional<std::uint8_t> printer;  // n = 1: bit 3 offline
    std::optional<std::uint8_t> offline;  // n = 2: bit 2 cover open, bit 5 stopped by paper end, bit 6 error
    std::optional<std::uint8_t> kertas;   // n = 4: bits 2+3 paper near end, bits 5+6 paper end
    bool operator==(const BalasanEscpos&) const = default;
};

// Asks DLE EOT 1, 2 and 4 in that order. Before each request whatever is already waiting
// is read and dropped, so a late reply to the previous request is never taken for this
// one; then the first status byte that arrives within BATAS_BALASAN_STATUS (and before
// `batas_akhir`) is the reply. A request left unanswered does not end the asking (a printer
// may ignore one and answer another); a failed send, a closed connection or `batas_akhir`
// reached does: the later requests stay unanswered.
BalasanEscpos tanya_status_escpos(SambunganStatus& sambungan, SambunganStatus::Waktu batas_akhir);

// The state the replies show, with `sumber` "printer", in the order the cashier can fix
// things: paper end (n = 4 bits 5+6, or n = 2 bit 5), cover open, error, offline (n = 1
// bit 3), whichever replies came. With no problem it is ready, or ready with the paper near
// its end, only when all three replies came; no reply at all gives tidak_diketahui from the
// network, and a partial answer with no problem in it tidak_diketahui from the printer.
// Never ready on a guess.
StatusPrinter baca_status_escpos(const BalasanEscpos& balasan);

}  // namespace pelanto
