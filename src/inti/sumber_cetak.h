#pragma once
// What the print view of HTML receipts may reach. A receipt is drawn apart from the
// cashier's page and may run its own scripts (QR codes, barcodes), so it is shown as a
// document of the program's own, on a private origin that never resolves, whose response
// headers tell the engine what the receipt may do: run its own inline scripts and styles, and
// load images, fonts and style sheets from data:, blob: and the service; nothing else (no
// connections, frames, forms, workers, and, sandboxed, no origin of its own that storage or
// cookies could be kept under from one receipt to the next). Every request the view makes is
// judged here again. A font of the service is fetched with CORS from the origin "null": the
// service answers it with `Access-Control-Allow-Origin: *`.

#include <cstdint>
#include <string>
#include <string_view>

#include "inti/konfigurasi.h"

namespace pelanto {

// The private origin receipts are shown on: under .invalid, a name that never resolves, and
// answered by the print view itself.
inline constexpr std::string_view ASAL_DOKUMEN_CETAK = "https://cetak.pelanto.invalid";

// The address of the document of print `nomor`: its own for each print.
std::string url_dokumen_cetak(std::uint64_t nomor);

// Whether `url` is on the private origin.
bool di_asal_dokumen_cetak(std::string_view url);

// The response headers of a receipt's document, one "Name: value" a line: its type, the
// content policy above, no referrer, no caching.
std::string tajuk_dokumen_cetak(const Konfigurasi& k);

// What a request of the print view is for, as the engine says.
enum class JenisSumberCetak { gambar, fon, gaya, lain };

// A request of the print view: a GET of an image, a font or a style sheet, from data:, blob:,
// or the service host or the legacy service host over https on port 443. Everything else
// (other methods and kinds, other hosts, plain http, the local host, loopback, file:, ws:)
// is refused.
bool izinkan_permintaan_cetak(const Konfigurasi& k, std::string_view url, std::string_view metode,
                              JenisSumberCetak jenis);

}  // namespace pelanto
