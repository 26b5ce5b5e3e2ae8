#include "inti/sumber_cetak.h"

#include "inti/url.h"

namespace pelanto {
namespace {

// Where a receipt may load images, fonts and style sheets from.
std::string sumber_boleh(const Konfigurasi& k) {
    std::string s = "data: blob:";
    for (const std::string_view host : {k.host_layanan, k.host_layanan_lama})
        if (!host.empty()) s += " https://" + std::string(host);
    return s;
}

}  // namespace

std::string url_dokumen_cetak(std::uint64_t nomor) {
    return std::string(ASAL_DOKUMEN_CETAK) + "/struk/" + std::to_string(nomor);
}

bool di_asal_dokumen_cetak(std::string_view url) {
    const auto b = urai_url(url);
    const auto asal = urai_url(ASAL_DOKUMEN_CETAK);
    return b && asal && b->skema == asal->skema && b->ada_host && b->host == asal->host && b->port == asal->port;
}

std::string tajuk_dokumen_cetak(const Konfigurasi& k) {
    const std::string boleh = sumber_boleh(k);
    // default-src covers connections (fetch, WebSocket, EventSource, beacons), frames,
    // workers, media, objects and prefetches; forms, base and being framed are named, as
    // they fall back to nothing. The sandbox, scripts allowed and nothing else, gives each
    // document a unique opaque origin: no storage, IndexedDB or cookie of one receipt is
    // there for the next (they are refused outright), whatever the view's profile keeps.
    const std::string kebijakan = "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline' " + boleh +
                                  "; img-src " + boleh + "; font-src " + boleh +
                                  "; form-action 'none'; base-uri 'none'; frame-ancestors 'none'; sandbox allow-scripts";
    return "Content-Type: text/html; charset=utf-8\r\n"
           "Content-Security-Policy: " +
           kebijakan +
           "\r\n"
           "Referrer-Policy: no-referrer\r\n"
           "X-DNS-Prefetch-Control: off\r\n"
           "Cache-Control: no-store";
}

bool izinkan_permintaan_cetak(const Konfigurasi& k, std::string_view url, std::string_view metode,
                              JenisSumberCetak jenis) {
    if (metode != "GET" || jenis == JenisSumberCetak::lain) return false;
    const auto b = urai_url(url);
    if (!b) return false;
    if (b->skema == "data" || b->skema == "blob") return true;
    if (b->skema != "https" || !b->ada_host || b->port != 443) return false;
    return b->host == k.host_layanan || b->host == k.host_layanan_lama;
}

}  // namespace pelanto
