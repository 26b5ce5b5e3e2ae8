/*
 * Checks what is answered for the application's local host: the address the window opens first,
 * the filter pattern that goes with it, and the URIs that get the embedded page. The first test
 * ties the start address to both the navigation policy and the local answer, so a change to one
 * that breaks the others shows up. The second runs a table through jawab_sumber_lokal and compares
 * reason, type and body as well as status.
 */
#include "inti/sumber_lokal.h"

#include <gtest/gtest.h>

#include "inti/navigasi.h"
#include "inti/teks_tertanam.h"

namespace pelanto {
namespace {

TEST(SumberLokalTest, AlamatAwalDanFilter) {
    const auto& k = konfigurasi();
    EXPECT_EQ(alamat_awal(k), "http://vuzoz.localhost/index.html");
    EXPECT_EQ(filter_sumber_lokal(k), "http://vuzoz.localhost/*");
    // The window's first navigation must pass its own policy and be served locally.
    EXPECT_TRUE(izinkan_navigasi(k, alamat_awal(k)));
    EXPECT_EQ(jawab_sumber_lokal(k, alamat_awal(k)).status, 200);
}

// A query or fragment does not disturb the match, but the path must be exactly /index.html: other
// case, an escaped letter, a doubled or a trailing slash give 404.
TEST(SumberLokalTest, Jawaban) {
    const auto& k = konfigurasi();
    struct Kasus {
        const char* uri;
        int status;
    };
    const Kasus kasus[] = {
        {"http://vuzoz.localhost/index.html", 200},
        {"http://vuzoz.localhost/index.html?coba=1", 200},
        {"http://vuzoz.localhost/index.html#atas", 200},
        {"http://vuzoz.localhost/index.html?a#b", 200},
        {"http://vuzoz.localhost/", 404},
        {"http://vuzoz.localhost", 404},
        {"http://vuzoz.localhost/favicon.ico", 404},
        {"http://vuzoz.localhost/index.html/", 404},
        {"http://vuzoz.localhost/INDEX.HTML", 404},
        {"http://vuzoz.localhost/%69ndex.html", 404},
        {"http://vuzoz.localhost//index.html", 404},
        {"http://vuzoz.localhost:8080/index.html", 404},
        {"http://vuzoz.localhost.evil.test/index.html", 404},
        {"http://vuzoz.localhostx/index.html", 404},
        {"https://vuzoz.localhost/index.html", 404},
        {"https://app.pelanto.id/index.html", 404},
        {"", 404},
    };
    for (const auto& c : kasus) {
        const auto j = jawab_sumber_lokal(k, c.uri);
        EXPECT_EQ(j.status, c.status) << c.uri;
        if (j.status == 200) {
            EXPECT_EQ(j.alasan, "OK");
            EXPECT_EQ(j.tipe, "text/html; charset=utf-8");
            EXPECT_EQ(j.isi, teks_index_html()) << "the page is served byte for byte";
        } else {
            // A 404 must come with empty body and type.
            EXPECT_EQ(j.alasan, "Not Found");
            EXPECT_TRUE(j.isi.empty());
            EXPECT_TRUE(j.tipe.empty());
        }
    }
}

}  // namespace
}  // namespace pelanto
