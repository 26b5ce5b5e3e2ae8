#include "inti/akses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace pelanto {
namespace {

// The catalogue follows the command table, whatever commands it holds: an allow and a deny
// permission for each, in its order, named after the command with hyphens; the one
// capability allows every command from its window, on the local content and each pattern.
TEST(AksesTest, KonfigurasiMemuatAturanYangDiselesaikan) {
    const auto& k = konfigurasi();
    const std::size_t perintah = std::size(NAMA_PERINTAH);
    ASSERT_EQ(k.katalog_izin.size(), 2 * perintah);
    for (std::size_t i = 0; i < perintah; ++i) {
        std::string nama(NAMA_PERINTAH[i]);
        std::replace(nama.begin(), nama.end(), '_', '-');
        SCOPED_TRACE(nama);
        EXPECT_EQ(k.katalog_izin[2 * i].nama, "allow-" + nama);
        EXPECT_EQ(k.katalog_izin[2 * i].perintah, NAMA_PERINTAH[i]);
        EXPECT_FALSE(k.katalog_izin[2 * i].tolak);
        EXPECT_EQ(k.katalog_izin[2 * i + 1].nama, "deny-" + nama);
        EXPECT_EQ(k.katalog_izin[2 * i + 1].perintah, NAMA_PERINTAH[i]);
        EXPECT_TRUE(k.katalog_izin[2 * i + 1].tolak);
    }
    // Names as the pages' manifests spell them (a command joins at the end, so these stay).
    EXPECT_EQ(k.katalog_izin[6].nama, "allow-daftar-printer");
    EXPECT_EQ(k.katalog_izin[15].nama, "deny-cetak-html");
    EXPECT_EQ(k.katalog_izin[18].nama, "allow-bersihkan-antrean");
    EXPECT_EQ(k.katalog_izin[18].perintah, "bersihkan_antrean");
    EXPECT_EQ(k.katalog_izin[20].nama, "allow-layar-pelanggan");
    EXPECT_EQ(k.katalog_izin[21].nama, "deny-layar-pelanggan");
    EXPECT_EQ(k.katalog_izin[20].perintah, "layar_pelanggan");
    EXPECT_EQ(k.katalog_izin[22].nama, "allow-tunggu-laci-tertutup");
    EXPECT_EQ(k.katalog_izin[23].nama, "deny-tunggu-laci-tertutup");
    EXPECT_EQ(k.katalog_izin[22].perintah, "tunggu_laci_tertutup");
    EXPECT_EQ(k.katalog_izin[24].nama, "allow-daftar-port-com");
    EXPECT_EQ(k.katalog_izin[25].nama, "deny-daftar-port-com");
    EXPECT_EQ(k.katalog_izin[24].perintah, "daftar_port_com");
    ASSERT_EQ(k.kapabilitas.size(), 1u);
    EXPECT_EQ(k.kapabilitas[0].id, "remote");
    ASSERT_EQ(k.kapabilitas[0].pola_url.size(), 2u);
    EXPECT_EQ(k.kapabilitas[0].pola_url[0], "https://app.pelanto.id/*");
    EXPECT_EQ(k.kapabilitas[0].pola_url[1], "https://kasir.pelanto.id/*");
    ASSERT_EQ(k.kapabilitas[0].jendela.size(), 1u);
    // Every command: once on the local content and once per pattern.
    EXPECT_EQ(k.aturan.size(), perintah * 3);
    for (auto p : NAMA_PERINTAH) {
        EXPECT_EQ(std::count_if(k.aturan.begin(), k.aturan.end(), [&](const AturanAkses& a) { return a.perintah == p; }),
                  3)
            << p;
    }
    for (const auto& a : k.aturan) EXPECT_FALSE(a.tolak);
    ASSERT_NE(k.cari_aset("/index.html"), nullptr);
    EXPECT_EQ(k.cari_aset("/lain.html"), nullptr);
}

TEST(AksesTest, JendelaKaliDokumenKaliPerintah) {
    const auto& k = konfigurasi();
    struct Kasus {
        std::optional<std::string> jendela;
        const char* url;
        bool izinkan;
    };
    const Kasus kasus[] = {
        {"utama", "https://app.pelanto.id/", true},
        {"utama", "https://app.pelanto.id/kasir/meja?id=3#x", true},
        {"utama", "https://app.pelanto.id:443/", true},
        {"utama", "https://user@app.pelanto.id/", true},
        {"utama", "https://kasir.pelanto.id/", true},
        {"utama", "http://vuzoz.localhost/index.html", true},
        {"utama", "http://vuzoz.localhost:8080/index.html", false},
        {"utama", "https://vuzoz.localhost/index.html", false},
        {"utama", "http://app.pelanto.id/", false},
        {"utama", "https://app.pelanto.id:8443/", false},
        {"utama", "https://evil.test/", false},
        {"utama", "https://app.pelanto.id.evil.test/", false},
        {"utama", "https://app.pelanto.id@evil.test/", false},
        {"utama", "https://app.pelanto.id@kasir.pelanto.id@evil.test/", false},
        {"utama", "https://evil.test@kasir@app.pelanto.id/", true},
        {"utama", "about:blank", false},
        {"utama", "data:text/html,x", false},
        {"utama", "", false},
        {"lain", "https://app.pelanto.id/", false},
        {"Utama", "https://app.pelanto.id/", false},
        {std::nullopt, "https://app.pelanto.id/", false},
    };
    for (const auto& c : kasus) {
        for (auto perintah : NAMA_PERINTAH) {
            SCOPED_TRACE(std::string(c.url) + " " + std::string(perintah));
            std::optional<std::string_view> jendela;
            if (c.jendela) jendela = *c.jendela;
            EXPECT_EQ(akses_diizinkan(k, perintah, jendela, c.url), c.izinkan);
        }
    }
    // Names outside the table, the shell's own built-ins and other letter case: refused.
    for (const char* perintah : {"Simpan", "SIMPAN", "simpan ", "jendela_ukuran", "open", "", "tulis"})
        EXPECT_FALSE(akses_diizinkan(k, perintah, std::string_view("utama"), "https://app.pelanto.id/")) << perintah;
}

// The compiled rules hold no deny entry, but the rule algorithm honours one: a deny entry
// that matches refuses, whatever allow entries match too and in whichever order they stand.
TEST(AksesTest, TolakMengalahkanIzin) {
    Kapabilitas tolak_cetak;
    tolak_cetak.id = "tolak_cetak";
    tolak_cetak.jendela = {"utama"};
    tolak_cetak.pola_url = {"https://app.pelanto.id/*"};
    tolak_cetak.izin = {"deny-cetak"};
    const std::string_view utama = "utama";

    for (bool tolak_dulu : {true, false}) {
        SCOPED_TRACE(tolak_dulu ? "deny entries first" : "deny entries last");
        Konfigurasi k = bangun_konfigurasi();
        if (tolak_dulu)
            k.kapabilitas.insert(k.kapabilitas.begin(), tolak_cetak);
        else
            k.kapabilitas.push_back(tolak_cetak);
        k.kapabilitas_aktif.push_back("tolak_cetak");
        k.aturan = selesaikan_aturan(k);
        ASSERT_EQ(k.aturan.size(), konfigurasi().aturan.size() + 1);  // the allow entries and the one deny entry

        EXPECT_FALSE(akses_diizinkan(k, "cetak", utama, "https://app.pelanto.id/kasir"));
        // Where no deny entry matches, the allow entries stand.
        EXPECT_TRUE(akses_diizinkan(k, "cetak", utama, "https://kasir.pelanto.id/"));
        EXPECT_TRUE(akses_diizinkan(k, "cetak", utama, "http://vuzoz.localhost/index.html"));
        EXPECT_TRUE(akses_diizinkan(k, "simpan", utama, "https://app.pelanto.id/kasir"));
    }
}

// Only enabled capabilities enter the rule table.
TEST(AksesTest, KapabilitasTidakAktifTidakMemberiAturan) {
    Konfigurasi k = bangun_konfigurasi();
    k.kapabilitas_aktif.clear();
    k.aturan = selesaikan_aturan(k);
    EXPECT_TRUE(k.aturan.empty());
    EXPECT_FALSE(akses_diizinkan(k, "simpan", std::string_view("utama"), "https://app.pelanto.id/"));
}

}  // namespace
}  // namespace pelanto
