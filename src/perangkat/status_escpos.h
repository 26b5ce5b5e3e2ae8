#pragma once
// The real-time status of an ESC/POS receipt printer on the network: DLE EOT n asked, one
// reply matched to one request, and the reply bytes read into a printer state.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "perangkat/jam_tunggu.h"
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
    std::optional<std::uint8_t> printer;  // n = 1: bit 2 drawer pin 3 high, bit 3 offline
    std::optional<std::uint8_t> offline;  // n = 2: bit 2 cover open, bit 5 stopped by paper end, bit 6 error
    std::optional<std::uint8_t> kertas;   // n = 4: bits 2+3 paper near end, bits 5+6 paper end
    bool operator==(const BalasanEscpos&) const = default;
};

// A new connection to the same printer, waiting at most the given time; none when it fails.
using SambungUlangStatus = std::function<std::unique_ptr<SambunganStatus>(std::chrono::milliseconds)>;

// One request on `sambungan`: whatever is already waiting is read and dropped, DLE EOT n is
// sent, and the first status byte that arrives within BATAS_BALASAN_STATUS of the send (and
// before `batas_akhir`) is the reply. `putus` is set when the send failed or the printer
// closed: nothing more can be asked on that connection.
std::optional<std::uint8_t> tanya_satu_status(SambunganStatus& sambungan, std::uint8_t n,
                                              SambunganStatus::Waktu batas_akhir, JamTunggu& jam, bool& putus);

// Asks DLE EOT 1, 2 and 4 in that order, starting on `pertama`. All three replies carry the
// same fixed bits, so on one connection a reply that comes after its request's bound cannot
// be told from the next request's: a request left unanswered closes its connection (its late
// reply goes nowhere), and the next request is asked over a fresh one from `sambung_ulang`,
// its connect bounded by BATAS_SAMBUNG_STATUS and what is left before `batas_akhir`. A
// request left unanswered does not end the asking (a printer may ignore one and answer
// another); a failed send, a closed connection, a failed reconnect or `batas_akhir` reached
// does: the later requests stay unanswered. Every connection is closed before this returns.
BalasanEscpos tanya_status_escpos(std::unique_ptr<SambunganStatus> pertama, const SambungUlangStatus& sambung_ulang,
                                  SambunganStatus::Waktu batas_akhir, JamTunggu& jam);

// The same over the one connection `sambungan` alone, on the steady clock: after an
// unanswered request nothing more is asked (there is no fresh connection to ask on).
BalasanEscpos tanya_status_escpos(SambunganStatus& sambungan, SambunganStatus::Waktu batas_akhir);

// The state the replies show, with `sumber` "printer", in the order the cashier can fix
// things: paper end (n = 4 bits 5+6, or n = 2 bit 5), cover open, error, offline (n = 1
// bit 3), whichever replies came. With no problem it is ready, or ready with the paper near
// its end, only when all three replies came; no reply at all gives tidak_diketahui from the
// network, and a partial answer with no problem in it tidak_diketahui from the printer.
// Never ready on a guess. The drawer is read from the n = 1 reply with `laci_terbuka_saat`.
StatusPrinter baca_status_escpos(const BalasanEscpos& balasan, KutubLaci laci_terbuka_saat = KUTUB_LACI_BAWAAN);

}  // namespace pelanto
