#pragma once
// Where the print view's window goes: shown (a view in a hidden window draws nothing), yet
// on no monitor, so that nobody sees a receipt being drawn and it covers nothing. A place
// computed once would come on screen when a monitor is plugged in right of or below the
// others (over the customer's display): the window is placed again whenever the monitors
// change.

#include <span>

#include "inti/tata_jendela.h"

namespace pelanto {

// A rectangle of `ukuran` right of and below every rectangle in `monitor`, with a gap, so
// that it shares no pixel with any of them, however they are arranged (left of or above
// the primary monitor, in an L, one reported twice). With no monitor reported, right of and
// below the origin.
Persegi tempat_jendela_cetak(std::span<const Persegi> monitor, Ukuran ukuran);

}  // namespace pelanto
