#pragma once
// When the print view is made ready ahead of the first receipt: once a page of the service
// has loaded in the cashier's view. The local connection page (shown while the service is
// out of reach) and anything else do not count, so the cashier's start never shares the
// browser with the print view's making, and a start that never reaches the service makes
// no print view.

#include <string_view>

#include "inti/konfigurasi.h"

namespace pelanto {

// Whether a top-level navigation of the cashier's view that completed successfully on
// `url` is the moment to make the print view ready.
bool siapkan_cetak_awal(const Konfigurasi& k, std::string_view url);

}  // namespace pelanto
