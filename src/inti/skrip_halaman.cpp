/*
 * Fills the configured version and the bridge key into fixed texts to make the user agent and the
 * document-start scripts.
 */
#include "inti/skrip_halaman.h"

#include "inti/teks_tertanam.h"

namespace pelanto {

std::string ganti_semua(std::string teks, std::string_view dari, std::string_view ke) {
    std::size_t dari_posisi = 0;
    while ((dari_posisi = teks.find(dari, dari_posisi)) != std::string::npos) {
        teks.replace(dari_posisi, dari.size(), ke);
        // Searching resumes after the inserted text, so a `ke` that contains `dari` is not
        // replaced again without end. `dari` must not be empty: an empty text is found at every
        // position.
        dari_posisi += ke.size();
    }
    return teks;
}

std::string agen_pengguna(const Konfigurasi& k) {
    std::string ua =
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0";
    ua += " PelantoKasir/";
    ua += k.versi;
    ua += " (windows) PelantoVuzoz/";
    ua += k.versi;
    ua += " (Windows)";
    return ua;
}

std::vector<std::string> skrip_awal_dokumen(const Konfigurasi& k, std::string_view kunci_jembatan) {
    return {ganti_semua(std::string(teks_jembatan_halaman()), "__KUNCI_JEMBATAN__", kunci_jembatan),
            ganti_semua(std::string(teks_perangkat()), "__VERSI__", k.versi)};
}

}  // namespace pelanto
