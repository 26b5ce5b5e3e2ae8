/*
 * Sorts an address into shown, opened outside or dropped. putuskan_navigasi cleans the text once,
 * asks izinkan_navigasi, and only after a refusal asks boleh_diluncurkan. An address that cannot
 * be parsed fails both and is dropped.
 */
#include "inti/navigasi.h"

#include "inti/peristiwa_catatan.h"
#include "inti/url.h"

namespace pelanto {

bool izinkan_navigasi(const Konfigurasi& k, std::string_view url) {
    const auto b = urai_url(url);
    if (!b) return false;
    if (b->skema == "blob" || b->skema == "data" || b->skema == "about") return true;
    if (b->skema == "http") return b->ada_host && b->host == k.host_lokal;
    if (b->skema == "https") {
        if (!b->ada_host) return false;
        const bool host_dikenal = b->host == k.host_layanan || b->host == k.host_layanan_lama || b->host == k.host_lokal;
        // A known host on another port, such as 8443, is refused here but still passes
        // boleh_diluncurkan, so it opens outside the window.
        return host_dikenal && b->port == 443;
    }
    return false;
}

bool halaman_layanan(const Konfigurasi& k, const BagianUrl& b) {
    return b.skema == "https" && b.ada_host && (b.host == k.host_layanan || b.host == k.host_layanan_lama) &&
           b.port == 443;
}

bool boleh_diluncurkan(std::string_view url) {
    const auto b = urai_url(url);
    if (!b) return false;
    if (b->skema == "http" || b->skema == "https") return b->ada_host;
    return b->skema == "mailto" || b->skema == "tel";
}

KeputusanNavigasi putuskan_navigasi(const Konfigurasi& k, std::string_view url) {
    // Judged and launched as one text, so the check and the launch cannot read the address
    // differently.
    std::string bersih = bersihkan_url(url);
    KeputusanNavigasi hasil;
    hasil.izinkan = izinkan_navigasi(k, bersih);
    // `bersih` is moved only once both checks have read it; an allowed address leaves
    // `diluncurkan` empty.
    if (!hasil.izinkan && boleh_diluncurkan(bersih)) hasil.diluncurkan = std::move(bersih);
    return hasil;
}

KeputusanNavigasi putuskan_navigasi(const Konfigurasi& k, std::string_view url, Catatan& catatan) {
    auto hasil = putuskan_navigasi(k, url);
    if (!hasil.izinkan) catatan.catat(peristiwa_navigasi_ditolak(url));
    return hasil;
}

}  // namespace pelanto
