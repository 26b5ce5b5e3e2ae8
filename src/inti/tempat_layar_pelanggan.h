#pragma once
// Where the customer's display goes: given every monitor and the one the cashier's window is
// on, the monitor the display covers, or none.

#include <optional>
#include <span>

#include "inti/tata_jendela.h"

namespace pelanto {

// The display covers a whole monitor that shows none of the cashier's: among the monitors
// with an area that share no pixel with `monitor_kasir` (a mirrored or cloned screen shows
// the cashier's image, so it is never one), the first by position, leftmost and then
// topmost; a tie in both (one monitor reported twice) takes the first listed. None where
// no monitor is left: the display then closes.
std::optional<Persegi> tempat_layar_pelanggan(std::span<const Persegi> monitor, Persegi monitor_kasir);

}  // namespace pelanto
