/*
 * Decides from the parsed URL and the rule list, refusing by default: a missing label, a URL that
 * does not parse or no matching rule gives false.
 */
#include "inti/akses.h"

#include "inti/url.h"

namespace pelanto {

bool akses_diizinkan(const Konfigurasi& k, std::string_view perintah, std::optional<std::string_view> jendela,
                     std::string_view url) {
    if (!jendela) return false;
    const auto bagian = urai_url(url);
    bool lokal = false;
    bool https_bawaan = false;
    if (bagian && bagian->ada_host) {
        lokal = bagian->skema == "http" && bagian->host == k.host_lokal && bagian->port == 80;
        https_bawaan = bagian->skema == "https" && bagian->port == 443;
    }

    bool diizinkan = false;
    for (const auto& aturan : k.aturan) {
        if (aturan.perintah != perintah || aturan.jendela != *jendela) continue;
        // https_bawaan is true only when bagian holds a value, which guards the dereference.
        const bool cocok = aturan.lokal ? lokal : (https_bawaan && bagian->host == aturan.host_remote);
        if (!cocok) continue;
        // A matching deny wins wherever it stands, so an allow must not return early.
        if (aturan.tolak) return false;
        diizinkan = true;
    }
    return diizinkan;
}

}  // namespace pelanto
