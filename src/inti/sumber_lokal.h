#pragma once
// The shell's local origin as the web view sees it: the start address, and the answer to a
// request that the local-content filter ("http://" + local host + "/*") intercepts.

#include <string>
#include <string_view>

#include "inti/konfigurasi.h"

namespace pelanto {

// "http://" + the local host + "/index.html": where the main window starts.
std::string alamat_awal(const Konfigurasi& k);

// The filter the window host registers for the local content.
std::string filter_sumber_lokal(const Konfigurasi& k);

struct JawabanLokal {
    int status = 404;
    std::string_view alasan;  // "OK" or "Not Found"
    std::string_view tipe;    // content type; empty with 404
    std::string_view isi;     // the bytes served; empty with 404
};

// 200 with the asset's bytes and content type for a path of the asset map (query and fragment
// ignored); 404 with no body for any other path, and for a URI that is not on the local
// origin exactly (another scheme or host, or a port), which the filter never hands over.
JawabanLokal jawab_sumber_lokal(const Konfigurasi& k, std::string_view uri);

}  // namespace pelanto
