#include "inti/sambungan_putus.h"

#include <gtest/gtest.h>

#include <string>

#include "inti/konfigurasi.h"

namespace pelanto {
namespace {

TEST(SambunganPutusTest, StatusYangMembawaKeHalamanSambungan) {
    // Every value WebView2 defines, and a few it may add later.
    const SebabSambungan harapan[] = {
        SebabSambungan::tidak_ada,   // UNKNOWN
        SebabSambungan::sertifikat,  // CERTIFICATE_COMMON_NAME_IS_INCORRECT
        SebabSambungan::jam,         // CERTIFICATE_EXPIRED
        SebabSambungan::tidak_ada,   // CLIENT_CERTIFICATE_CONTAINS_ERRORS
        SebabSambungan::sertifikat,  // CERTIFICATE_REVOKED
        SebabSambungan::sertifikat,  // CERTIFICATE_IS_INVALID
        SebabSambungan::putus,       // SERVER_UNREACHABLE
        SebabSambungan::putus,       // TIMEOUT
        SebabSambungan::tidak_ada,   // ERROR_HTTP_INVALID_SERVER_RESPONSE
        SebabSambungan::putus,       // CONNECTION_ABORTED
        SebabSambungan::putus,       // CONNECTION_RESET
        SebabSambungan::putus,       // DISCONNECTED
        SebabSambungan::putus,       // CANNOT_CONNECT
        SebabSambungan::putus,       // HOST_NAME_NOT_RESOLVED
        SebabSambungan::tidak_ada,   // OPERATION_CANCELED: the rule, the page or a newer navigation
        SebabSambungan::tidak_ada,   // REDIRECT_FAILED
        SebabSambungan::tidak_ada,   // UNEXPECTED_ERROR
        SebabSambungan::tidak_ada,   // VALID_AUTHENTICATION_CREDENTIALS_REQUIRED
        SebabSambungan::tidak_ada,   // VALID_PROXY_AUTHENTICATION_REQUIRED
        SebabSambungan::tidak_ada,   // 19
        SebabSambungan::tidak_ada,   // 20
    };
    for (int s = 0; s < static_cast<int>(std::size(harapan)); ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(sebab_gagal_navigasi(s), harapan[s]);
    }
    EXPECT_EQ(sebab_gagal_navigasi(-1), SebabSambungan::tidak_ada);
    EXPECT_EQ(nama_status_web(12), "CANNOT_CONNECT");
    EXPECT_EQ(nama_status_web(18), "VALID_PROXY_AUTHENTICATION_REQUIRED");
    EXPECT_EQ(nama_status_web(19), "status 19");
    EXPECT_EQ(nama_status_web(-3), "status -3");
}

TEST(SambunganPutusTest, AlamatKembali) {
    const auto& k = konfigurasi();
    const std::string awal = "https://app.pelanto.id/";
    const std::string panjang = "https://app.pelanto.id/kasir?c=" + std::string(PANJANG_ALAMAT_KEMBALI, 'a');
    const std::string pas = "https://app.pelanto.id/?" + std::string(PANJANG_ALAMAT_KEMBALI - 24, 'a');
    struct Kasus {
        std::string url, harapan;
    };
    const Kasus kasus[] = {
        // The path and query are kept, the fragment is not.
        {"https://app.pelanto.id/kasir/meja/7", "https://app.pelanto.id/kasir/meja/7"},
        {"https://app.pelanto.id/kasir/meja/7?pesanan=12&x=%20y#bawah", "https://app.pelanto.id/kasir/meja/7?pesanan=12&x=%20y"},
        {"https://APP.pelanto.id:443/a", "https://app.pelanto.id/a"},
        {"https://app.pelanto.id", "https://app.pelanto.id/"},
        {"https://app.pelanto.id?x=1", "https://app.pelanto.id/?x=1"},
        {"https://kasir.pelanto.id/meja/3", "https://kasir.pelanto.id/meja/3"},
        {" https://app.pelanto.id/a\t/b\n", "https://app.pelanto.id/a/b"},
        {pas, pas},
        // Everything else goes to the start.
        {"", awal},
        {"tidak ada", awal},
        {"javascript:location='https://evil.test/'", awal},
        {"javascript://app.pelanto.id/%0Aalert(1)", awal},
        {"data:text/html,<p>x</p>", awal},
        {"about:blank", awal},
        {"http://vuzoz.localhost/index.html", awal},
        {"http://app.pelanto.id/kasir", awal},
        {"https://app.pelanto.id:8443/kasir", awal},
        {"https://evil.test/kasir", awal},
        {"https://app.pelanto.id.evil.test/kasir", awal},
        {"https://app.pelanto.id@evil.test/kasir", awal},
        {"https://evil.test@app.pelanto.id/kasir", awal},
        {"https://kasir:sandi@app.pelanto.id/kasir", awal},
        {"https://app.pelanto.id\\@evil.test/", awal},
        {"https://app.pelanto.id/a\\..\\b", awal},
        {"https://app.pelanto.id/\xC3\xA9", awal},
        {panjang, awal},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(c.url.substr(0, 80));
        EXPECT_EQ(alamat_kembali(k, c.url), c.harapan);
    }
}

TEST(SambunganPutusTest, AlamatHalamanSambungan) {
    const auto& k = konfigurasi();
    EXPECT_EQ(alamat_halaman_sambungan(k, SebabSambungan::putus, "https://app.pelanto.id/kasir/meja/7?a=1&b=2#c"),
              "http://vuzoz.localhost/index.html?sebab=putus&kembali="
              "https%3A%2F%2Fapp.pelanto.id%2Fkasir%2Fmeja%2F7%3Fa%3D1%26b%3D2");
    EXPECT_EQ(alamat_halaman_sambungan(k, SebabSambungan::jam, "javascript:alert(1)"),
              "http://vuzoz.localhost/index.html?sebab=jam&kembali=https%3A%2F%2Fapp.pelanto.id%2F");
    EXPECT_EQ(alamat_halaman_sambungan(k, SebabSambungan::sertifikat, "https://app.pelanto.id/%25&x"),
              "http://vuzoz.localhost/index.html?sebab=sertifikat&kembali=https%3A%2F%2Fapp.pelanto.id%2F%2525%26x");
}

TEST(SambunganPutusTest, PenjagaPergiDanKembali) {
    const auto& k = konfigurasi();
    PenjagaSambungan p(k);
    // A success before any failure writes nothing; a navigation never seen starting is ignored.
    p.mulai(1, "https://app.pelanto.id/");
    auto l = p.selesai(1, true, 0);
    EXPECT_FALSE(l.buka);
    EXPECT_FALSE(l.catatan);
    EXPECT_FALSE(p.selesai(99, false, 12).buka);

    // A redirect keeps the id: the address that fails is the last hop's. A refused navigation
    // started meanwhile changes nothing of it.
    p.mulai(2, "https://app.pelanto.id/masuk");
    p.mulai(2, "https://kasir.pelanto.id/kasir/meja/7?pesanan=12");
    p.mulai(3, "mailto:kasir@pelanto.id");
    EXPECT_FALSE(p.selesai(3, false, 14).buka);
    l = p.selesai(2, false, 13);
    ASSERT_TRUE(l.buka);
    EXPECT_EQ(*l.buka, alamat_halaman_sambungan(k, SebabSambungan::putus, "https://kasir.pelanto.id/kasir/meja/7?pesanan=12"));
    ASSERT_TRUE(l.catatan);
    EXPECT_EQ(*l.catatan, "ke halaman sambungan: HOST_NAME_NOT_RESOLVED, https://kasir.pelanto.id");
    EXPECT_FALSE(p.selesai(2, false, 13).buka);  // ended once

    // The connection page itself, and a cancelled navigation, lead nowhere.
    p.mulai(4, "http://vuzoz.localhost/index.html?sebab=putus");
    EXPECT_FALSE(p.selesai(4, true, 0).catatan);
    p.mulai(5, "https://app.pelanto.id/kasir");
    EXPECT_FALSE(p.selesai(5, false, 14).buka);
    p.mulai(6, "https://evil.test/");
    EXPECT_FALSE(p.selesai(6, false, 12).buka);

    // Back: one line, the host alone.
    p.mulai(7, "https://app.pelanto.id/kasir/meja/7?pesanan=12");
    l = p.selesai(7, true, 0);
    EXPECT_FALSE(l.buka);
    ASSERT_TRUE(l.catatan);
    EXPECT_EQ(*l.catatan, "sambungan kembali: https://app.pelanto.id");
    p.mulai(8, "https://app.pelanto.id/");
    EXPECT_FALSE(p.selesai(8, true, 0).catatan);

    // A certificate refused.
    p.mulai(9, "https://app.pelanto.id/kasir");
    l = p.selesai(9, false, 5);
    ASSERT_TRUE(l.buka);
    EXPECT_EQ(l.buka->find("?sebab=sertifikat&"), std::string("http://vuzoz.localhost/index.html").size());
    EXPECT_EQ(*l.catatan, "ke halaman sambungan: CERTIFICATE_IS_INVALID, https://app.pelanto.id");
}

TEST(SambunganPutusTest, PenjagaMenyimpanBeberapaNavigasiSaja) {
    PenjagaSambungan p(konfigurasi());
    for (std::uint64_t i = 1; i <= 20; ++i) p.mulai(i, "https://app.pelanto.id/" + std::to_string(i));
    EXPECT_FALSE(p.selesai(1, false, 12).buka);  // dropped long ago
    EXPECT_TRUE(p.selesai(20, false, 12).buka);
}

}  // namespace
}  // namespace pelanto
