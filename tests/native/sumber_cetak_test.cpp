#include "inti/sumber_cetak.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

TEST(SumberCetakTest, PermintaanTampilanCetak) {
    struct Kasus {
        const char* url;
        bool izinkan;
    };
    const Kasus kasus[] = {
        {"https://app.pelanto.id/logo.png", true},
        {"https://app.pelanto.id:443/font/struk.woff2", true},
        {"https://kasir.pelanto.id/gaya.css", true},
        {"data:image/png;base64,iVBORw0KGgo=", true},
        {"blob:null/2f6c3b1e-8f0a-4c1d-9d1e-0a1b2c3d4e5f", true},
        {"blob:https://evil.test/1", true},  // a blob is memory of the receipt's own making
        // The local host, loopback, the LAN, other hosts and ports, other schemes: refused.
        {"http://vuzoz.localhost/index.html", false},
        {"https://vuzoz.localhost/index.html", false},
        {"http://127.0.0.1:9100/", false},
        {"https://127.0.0.1/", false},
        {"https://192.168.1.50/", false},
        {"http://app.pelanto.id/logo.png", false},
        {"https://app.pelanto.id:8443/logo.png", false},
        {"https://app.pelanto.id.evil.test/", false},
        {"https://app.pelanto.id@evil.test/", false},
        {"https://evil.test/x.png", false},
        {"wss://app.pelanto.id/soket", false},
        {"file:///C:/Windows/win.ini", false},
        {"ftp://app.pelanto.id/", false},
        {"about:blank", false},
        {"", false},
        {"bukan url", false},
    };
    const Konfigurasi& k = konfigurasi();
    for (const auto& c : kasus) EXPECT_EQ(izinkan_permintaan_cetak(k, c.url), c.izinkan) << c.url;
}

TEST(SumberCetakTest, NavigasiDokumenCetak) {
    EXPECT_TRUE(navigasi_dokumen_cetak("data:text/html;charset=utf-8;base64,PHA+PC9wPg=="));
    EXPECT_TRUE(navigasi_dokumen_cetak("about:blank"));
    EXPECT_FALSE(navigasi_dokumen_cetak("about:srcdoc"));
    EXPECT_FALSE(navigasi_dokumen_cetak("https://app.pelanto.id/"));
    EXPECT_FALSE(navigasi_dokumen_cetak("http://127.0.0.1/"));
    EXPECT_FALSE(navigasi_dokumen_cetak("blob:null/1"));
    EXPECT_FALSE(navigasi_dokumen_cetak("javascript:alert(1)"));
}

}  // namespace
}  // namespace pelanto
