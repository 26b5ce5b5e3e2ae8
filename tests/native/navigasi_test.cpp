/*
 * Runs tables of addresses through putuskan_navigasi and compares its two outputs: whether the web
 * view may go there, and the text, if there is one, for the default browser. The decision is
 * returned as a value, so the tests launch nothing. The first test covers which of three outcomes
 * an address gets; the second covers the exact text handed on when the input carries characters
 * that are stripped.
 */
#include "inti/navigasi.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

TEST(NavigasiTest, KeputusanDanPeluncur) {
    struct Kasus {
        const char* url;
        bool izinkan;
        bool diluncurkan;
    };
    // Each row is allowed, refused and launched, or refused and dropped; no row is both allowed
    // and launched. Several rows differ from an allowed one in a single detail: port 443 on https
    // is allowed but 8443 is not, and a dot after the host name is enough to refuse it.
    const Kasus kasus[] = {
        {"http://vuzoz.localhost/index.html", true, false},
        {"http://vuzoz.localhost:8080/lain", true, false},
        {"https://vuzoz.localhost/index.html", true, false},
        {"https://app.pelanto.id/", true, false},
        {"https://app.pelanto.id:443/kasir", true, false},
        {"https://kasir.pelanto.id/meja/3", true, false},
        {"about:blank", true, false},
        {"data:text/html,<p>x</p>", true, false},
        {"blob:https://app.pelanto.id/5f0c", true, false},
        // Refused and opened in the default browser.
        {"https://app.pelanto.id:8443/", false, true},
        {"http://app.pelanto.id/", false, true},
        {"https://www.app.pelanto.id/", false, true},
        {"https://app.pelanto.id./", false, true},
        {"https://app.pelanto.id.evil.test/", false, true},
        {"https://app.pelanto.id@evil.test/", false, true},
        {"https://evil.test/", false, true},
        {"http://vuzoz.localhost.evil.test/", false, true},
        {"https://vuzoz.localhost:444/", false, true},
        {"mailto:kasir@pelanto.id", false, true},
        {"tel:+6221555", false, true},
        // Refused and dropped: Windows would run a handler, open a path or a share.
        {"file:///C:/Windows/System32/calc.exe", false, false},
        {"file://server/share/x", false, false},
        {"ms-msdt:/id PCWDiagnostic", false, false},
        {"search-ms:query=x", false, false},
        {"javascript:alert(1)", false, false},
        {"ftp://evil.test/", false, false},
        {"ws://app.pelanto.id/", false, false},
        {"not a url", false, false},
        {"", false, false},
    };
    const auto& k = konfigurasi();
    for (const auto& c : kasus) {
        SCOPED_TRACE(c.url);
        auto keputusan = putuskan_navigasi(k, c.url);
        EXPECT_EQ(keputusan.izinkan, c.izinkan);
        EXPECT_EQ(keputusan.diluncurkan.has_value(), c.diluncurkan);
        // The text equals the input here because no launched row holds characters that get
        // stripped.
        if (keputusan.diluncurkan) {
            EXPECT_EQ(*keputusan.diluncurkan, c.url);
        }
    }
}

// The launcher gets the address as it was judged: what the URL reader strips before judging
// never reaches Windows.
TEST(NavigasiTest, PeluncurMenerimaTeksYangDinilai) {
    // The stripped characters sit before, inside and after the address, and even inside the
    // scheme. In the first row \x01 is followed by h, which is no hex digit, so the escape ends
    // there.
    const struct {
        const char* url;
        const char* diluncurkan;
    } kasus[] = {
        {" \x01https://evil.test/ja\tlan\n\r ", "https://evil.test/jalan"},
        {"\tmai\nlto:kasir@pelanto.id\x1f", "mailto:kasir@pelanto.id"},
        {"htt\nps://contoh.test/", "https://contoh.test/"},
    };
    const auto& k = konfigurasi();
    for (const auto& c : kasus) {
        SCOPED_TRACE(c.url);
        const auto keputusan = putuskan_navigasi(k, c.url);
        EXPECT_FALSE(keputusan.izinkan);
        EXPECT_EQ(keputusan.diluncurkan, std::optional<std::string>(c.diluncurkan));
    }
    // Cleaned, an allowed address is allowed and launches nothing.
    EXPECT_TRUE(putuskan_navigasi(k, " https://app.pelanto.id/\t").izinkan);
    EXPECT_FALSE(putuskan_navigasi(k, " https://app.pelanto.id/\t").diluncurkan);
}

}  // namespace
}  // namespace pelanto
