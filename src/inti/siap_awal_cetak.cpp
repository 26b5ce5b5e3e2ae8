#include "inti/siap_awal_cetak.h"

#include "inti/url.h"

namespace pelanto {

bool siapkan_cetak_awal(const Konfigurasi& k, std::string_view url) {
    const auto b = urai_url(url);
    if (!b || b->skema != "https" || !b->ada_host || b->port != 443) return false;
    return (!k.host_layanan.empty() && b->host == k.host_layanan) ||
           (!k.host_layanan_lama.empty() && b->host == k.host_layanan_lama);
}

}  // namespace pelanto
