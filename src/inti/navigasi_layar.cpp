#include "inti/navigasi_layar.h"

#include "inti/navigasi.h"
#include "inti/url.h"

namespace pelanto {

bool izinkan_navigasi_layar(const Konfigurasi& k, std::string_view url) {
    // Judged on the text the URL reader keeps, as the main window's rule is.
    const std::string bersih = bersihkan_url(url);
    if (!izinkan_navigasi(k, bersih)) return false;
    const auto b = urai_url(bersih);
    return b && !(b->ada_host && b->host == k.host_lokal);
}

}  // namespace pelanto
