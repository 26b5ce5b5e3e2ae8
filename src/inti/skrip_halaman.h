#pragma once
// What the window host hands to the web view: the user agent and the document-start scripts.

#include <string>
#include <string_view>
#include <vector>

#include "inti/konfigurasi.h"

namespace pelanto {

std::string ganti_semua(std::string teks, std::string_view dari, std::string_view ke);

// The fixed base user agent followed by the shell's two tokens, with nothing in between.
std::string agen_pengguna(const Konfigurasi& k);

// The document-start scripts in the order they are added: the page side of the bridge
// (with this run's key), then the page bridge script (with the version).
std::vector<std::string> skrip_awal_dokumen(const Konfigurasi& k, std::string_view kunci_jembatan);

}  // namespace pelanto
