/*
 * Runs a table of URLs through urai_url and checks scheme, host and port, or that the URL is
 * refused. The expected readings are those of a browser: scheme and host are lowercased,
 * backslashes act as slashes, tabs and outer blanks are dropped, and escapes in the host are
 * decoded.
 */
#include "inti/url.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

struct KasusUrl {
    const char* url;
    bool terbaca;
    const char* skema;
    const char* host;
    int port;
};

TEST(UrlTest, BagianDariTabel) {
    const KasusUrl kasus[] = {
        {"https://app.pelanto.id/", true, "https", "app.pelanto.id", 443},
        {"HTTPS://APP.Pelanto.ID:443/kasir?x=1#y", true, "https", "app.pelanto.id", 443},
        {"https://app.pelanto.id:8443/", true, "https", "app.pelanto.id", 8443},
        {"https://app.pelanto.id@evil.test/", true, "https", "evil.test", 443},
        {"https://user:pw@app.pelanto.id/", true, "https", "app.pelanto.id", 443},
        // Two `@`: the host follows the last one; the first belongs to the credentials.
        {"https://app.pelanto.id@kasir.pelanto.id@evil.test/", true, "https", "evil.test", 443},
        {"https://evil.test@x@app.pelanto.id:444/", true, "https", "app.pelanto.id", 444},
        {"https://evil.test\\@app.pelanto.id/", true, "https", "evil.test", 443},
        {"https:\\\\app.pelanto.id\\x", true, "https", "app.pelanto.id", 443},
        {"https:app.pelanto.id/", true, "https", "app.pelanto.id", 443},
        {"https://app.pelanto.id./", true, "https", "app.pelanto.id.", 443},
        {"https://app.pelanto.id.evil.test/", true, "https", "app.pelanto.id.evil.test", 443},
        {"https://ap%70.pelanto.id/", true, "https", "app.pelanto.id", 443},
        {"http://vuzoz.localhost:8080/index.html", true, "http", "vuzoz.localhost", 8080},
        {"http://vuzoz.localhost:/index.html", true, "http", "vuzoz.localhost", 80},
        {"  https://app.pelanto.id/\n", true, "https", "app.pelanto.id", 443},
        {"ht\ttps://app.pelanto.id/", true, "https", "app.pelanto.id", 443},
        {"https://[::1]:9/", true, "https", "[::1]", 9},
        {"about:blank", true, "about", "", -1},
        {"data:text/html,hi", true, "data", "", -1},
        {"blob:https://app.pelanto.id/1234", true, "blob", "", -1},
        {"mailto:kasir@pelanto.id", true, "mailto", "", -1},
        {"file:///C:/Windows/", true, "file", "", -1},
        // Refused: no scheme, bad port, no host, non-ASCII host, forbidden code points.
        {"", false, "", "", 0},
        {"app.pelanto.id/", false, "", "", 0},
        {"1http://x/", false, "", "", 0},
        {"https://app.pelanto.id:99999/", false, "", "", 0},
        {"https://app.pelanto.id:44a/", false, "", "", 0},
        {"https:///", false, "", "", 0},
        {"https://app.pelantö.id/", false, "", "", 0},
        {"https://app pelanto.id/", false, "", "", 0},
        {"https://app%2fpelanto.id/", false, "", "", 0},
        {"https://[::1/", false, "", "", 0},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.url);
        auto b = urai_url(k.url);
        // A wrong verdict ends the whole test here, leaving later rows unchecked; past this line b
        // agrees with the table, and refused rows leave before b is dereferenced.
        ASSERT_EQ(b.has_value(), k.terbaca);
        if (!b) continue;
        EXPECT_EQ(b->skema, k.skema);
        EXPECT_EQ(b->host, k.host);
        EXPECT_EQ(b->port, k.port);
    }
}

}  // namespace
}  // namespace pelanto
