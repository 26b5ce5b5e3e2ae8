#pragma once
// What the print view of HTML receipts may reach. A receipt is drawn apart from the
// cashier's page and may run its own scripts (QR codes, barcodes), so everything it asks for
// is judged here: the data it carries, blobs it made itself, and the service's own images,
// fonts and style sheets; nothing else.

#include <string_view>

#include "inti/konfigurasi.h"

namespace pelanto {

// A request of the print view: data: and blob: addresses, and the service host and the
// legacy service host over https on port 443. Everything else (other hosts, plain http, the
// local host, loopback, file:, ws:) is refused.
bool izinkan_permintaan_cetak(const Konfigurasi& k, std::string_view url);

// Whether a top-level navigation is the one a receipt handed over as text makes: WebView2
// reports it as a data: address (about:blank on some runtimes). Only the first navigation
// after the document was handed over may be one; every later one is the receipt's own and
// is cancelled.
bool navigasi_dokumen_cetak(std::string_view url);

}  // namespace pelanto
