#include "inti/sumber_cetak.h"

#include "inti/url.h"

namespace pelanto {

bool izinkan_permintaan_cetak(const Konfigurasi& k, std::string_view url) {
    const auto b = urai_url(url);
    if (!b) return false;
    if (b->skema == "data" || b->skema == "blob") return true;
    if (b->skema != "https" || !b->ada_host || b->port != 443) return false;
    return b->host == k.host_layanan || b->host == k.host_layanan_lama;
}

bool navigasi_dokumen_cetak(std::string_view url) {
    const auto b = urai_url(url);
    if (!b) return false;
    return b->skema == "data" || (b->skema == "about" && bersihkan_url(url) == "about:blank");
}

}  // namespace pelanto
