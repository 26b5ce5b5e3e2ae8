/*
 * Checks which page addresses let the print view be prepared early, by running a table of URLs
 * through siapkan_cetak_awal with the shared configuration.
 */
#include "inti/siap_awal_cetak.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

TEST(SiapAwalCetak, OnlyAServicePageLoadedInTheCashiersViewMakesThePrintViewReady) {
    struct Kasus {
        const char* url;
        bool siapkan;
    };
    // The address is judged by its parts, not by a text match: port 443 is the https default and
    // passes while 8443 does not, and the service's host counts for nothing inside a longer host
    // or a query.
    const Kasus kasus[] = {
        {"https://app.pelanto.id/", true},
        {"https://app.pelanto.id/kasir?meja=3#bayar", true},
        {"https://app.pelanto.id:443/", true},
        {"https://kasir.pelanto.id/", true},
        // The local connection page: the service is not there yet.
        {"http://vuzoz.localhost/index.html", false},
        {"https://vuzoz.localhost/index.html", false},
        // Nothing else is the cashier's page.
        {"about:blank", false},
        {"data:text/html,<p>x</p>", false},
        {"http://app.pelanto.id/", false},
        {"https://app.pelanto.id:8443/", false},
        {"https://app.pelanto.id.evil.test/", false},
        {"https://evil.test/?app.pelanto.id", false},
        {"", false},
        {"bukan url", false},
    };
    const Konfigurasi& k = konfigurasi();
    for (const auto& c : kasus) EXPECT_EQ(siapkan_cetak_awal(k, c.url), c.siapkan) << c.url;
}

}  // namespace
}  // namespace pelanto
