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
    for (const auto& c : kasus) {
        EXPECT_EQ(izinkan_permintaan_cetak(k, c.url, "GET", JenisSumberCetak::gambar), c.izinkan) << c.url;
        EXPECT_EQ(izinkan_permintaan_cetak(k, c.url, "GET", JenisSumberCetak::fon), c.izinkan) << c.url;
        EXPECT_EQ(izinkan_permintaan_cetak(k, c.url, "GET", JenisSumberCetak::gaya), c.izinkan) << c.url;
        // Anything but a GET of an image, a font or a style sheet never goes out, even to
        // the service: a receipt's POSTs, fetches and documents carry nothing away.
        EXPECT_FALSE(izinkan_permintaan_cetak(k, c.url, "GET", JenisSumberCetak::lain)) << c.url;
        for (const char* metode : {"POST", "PUT", "HEAD", "OPTIONS", "get", ""})
            EXPECT_FALSE(izinkan_permintaan_cetak(k, c.url, metode, JenisSumberCetak::gambar)) << metode << " " << c.url;
    }
}

TEST(SumberCetakTest, AsalDokumenCetak) {
    // Each print its own address on the private origin, a name that never resolves.
    EXPECT_EQ(url_dokumen_cetak(7), "https://cetak.pelanto.invalid/struk/7");
    EXPECT_NE(url_dokumen_cetak(7), url_dokumen_cetak(8));
    for (const char* url : {"https://cetak.pelanto.invalid/struk/1", "https://CETAK.pelanto.invalid:443/x?y#z"})
        EXPECT_TRUE(di_asal_dokumen_cetak(url)) << url;
    for (const char* url : {"http://cetak.pelanto.invalid/struk/1", "https://cetak.pelanto.invalid:8443/",
                            "https://cetak.pelanto.invalid.evil.test/", "https://evil.test/cetak.pelanto.invalid",
                            "https://app.pelanto.id/", "about:blank", "data:text/html,x", ""})
        EXPECT_FALSE(di_asal_dokumen_cetak(url)) << url;
    // Nothing of the receipt's may connect, frame, post or be framed; what it may load is
    // the service's and its own.
    const std::string tajuk = tajuk_dokumen_cetak(konfigurasi());
    for (const char* t : {"Content-Type: text/html; charset=utf-8\r\n",
                          "Content-Security-Policy: default-src 'none'; script-src 'unsafe-inline'; "
                          "style-src 'unsafe-inline' data: blob: https://app.pelanto.id https://kasir.pelanto.id; "
                          "img-src data: blob: https://app.pelanto.id https://kasir.pelanto.id; "
                          "font-src data: blob: https://app.pelanto.id https://kasir.pelanto.id; "
                          "form-action 'none'; base-uri 'none'; frame-ancestors 'none'; sandbox allow-scripts\r\n",
                          "Referrer-Policy: no-referrer\r\n"})
        EXPECT_NE(tajuk.find(t), std::string::npos) << t << " in " << tajuk;
}

}  // namespace
}  // namespace pelanto
