/*
 * Answers true only for an address that parses and counts as a service page.
 */
#include "inti/siap_awal_cetak.h"

#include "inti/navigasi.h"

namespace pelanto {

bool siapkan_cetak_awal(const Konfigurasi& k, std::string_view url) {
    const auto b = urai_url(url);
    // An address that does not parse gives false before b is dereferenced.
    return b && halaman_layanan(k, *b);
}

}  // namespace pelanto
