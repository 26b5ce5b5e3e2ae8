#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "inti/konfigurasi.h"
#include "inti/navigasi_layar.h"
#include "inti/pesan_layar_pelanggan.h"
#include "inti/tempat_layar_pelanggan.h"
#include "perangkat/layar_pelanggan.h"

namespace pelanto {
namespace {

TEST(LayarPelangganTest, TempatMenurutMonitorDanMonitorKasir) {
    const Persegi kiri{0, 0, 1920, 1080};
    const Persegi kanan{1920, 0, 3200, 800};      // a smaller screen beside it
    const Persegi kanan_lagi{3200, 0, 4480, 800};
    const Persegi di_kiri{-1280, 0, 0, 1024};     // left of the primary: negative coordinates
    const Persegi di_atas{0, -768, 1024, 0};
    const Persegi cermin = kiri;                  // a cloned screen reports the same rectangle
    const Persegi sebagian{960, 0, 2880, 1080};   // overlaps the cashier's: never chosen
    const Persegi kosong{1920, 0, 1920, 1080};    // no area
    struct Kasus {
        const char* nama;
        std::vector<Persegi> monitor;
        Persegi kasir;
        std::optional<Persegi> diharapkan;
    };
    const Kasus kasus[] = {
        {"satu monitor", {kiri}, kiri, std::nullopt},
        {"tanpa monitor", {}, kiri, std::nullopt},
        {"dua, kasir di kiri", {kiri, kanan}, kiri, kanan},
        {"dua, kasir di kanan", {kiri, kanan}, kanan, kiri},
        {"urutan daftar tidak penting", {kanan, kiri}, kiri, kanan},
        {"tiga: yang paling kiri", {kiri, kanan_lagi, kanan}, kiri, kanan},
        {"tiga, kasir di tengah", {kanan_lagi, kiri, kanan}, kanan, kiri},
        {"koordinat negatif", {kiri, di_kiri}, kiri, di_kiri},
        {"sama kiri: yang paling atas", {kiri, Persegi{0, 1080, 1920, 2160}, di_atas}, kiri, di_atas},
        {"cermin bukan layar lain", {kiri, cermin}, kiri, std::nullopt},
        {"bertumpuk sebagian bukan layar lain", {kiri, sebagian, kanan_lagi}, kiri, kanan_lagi},
        {"monitor tanpa luas dilewati", {kiri, kosong}, kiri, std::nullopt},
        {"jendela kasir di luar semua monitor", {kiri, kanan}, Persegi{}, kiri},
    };
    for (const auto& k : kasus) EXPECT_EQ(tempat_layar_pelanggan(k.monitor, k.kasir), k.diharapkan) << k.nama;
}

TEST(LayarPelangganTest, PesanTerakhirDikirimUlangSetiapHalamanDimuat) {
    using L = PesanLayarPelanggan::Langkah;
    auto sama = [](L a, L b) { return a.kirim_sekarang == b.kirim_sekarang && a.jawaban == b.jawaban; };
    PesanLayarPelanggan p;
    // Nothing yet, no display: a load (of a display that is not there) posts nothing.
    EXPECT_EQ(p.halaman_dimuat(), std::nullopt);
    // No display: kept, answered false.
    EXPECT_TRUE(sama(p.pesan_baru("1"), L{false, false}));
    // A monitor came: the page loads, and gets the latest at once.
    p.layar_ada();
    EXPECT_TRUE(sama(p.pesan_baru("2"), L{false, true}));  // still loading: kept for the load
    EXPECT_EQ(p.halaman_dimuat(), std::optional<std::string>("2"));
    EXPECT_TRUE(sama(p.pesan_baru("3"), L{true, true}));  // loaded: posted now
    // A crash or reload: nothing posted to the page going away, the latest on its return.
    p.halaman_pergi();
    EXPECT_TRUE(sama(p.pesan_baru("4"), L{false, true}));
    EXPECT_TRUE(sama(p.pesan_baru("5"), L{false, true}));
    EXPECT_EQ(p.halaman_dimuat(), std::optional<std::string>("5"));
    EXPECT_EQ(p.halaman_dimuat(), std::optional<std::string>("5"));  // every load, not once
    // The monitor went: answered false, kept; a display coming back gets it.
    p.layar_hilang();
    EXPECT_TRUE(sama(p.pesan_baru("6"), L{false, false}));
    EXPECT_EQ(p.halaman_dimuat(), std::nullopt);  // a late report of the display that went
    p.layar_ada();
    EXPECT_TRUE(sama(p.pesan_baru("7"), L{false, true}));
    EXPECT_EQ(p.halaman_dimuat(), std::optional<std::string>("7"));
}

TEST(LayarPelangganTest, PesanDariArgumen) {
    // A JSON string of `n` bytes in all, quotes included, of `isi` between them.
    auto teks_json = [](std::size_t n, char isi) {
        std::string t(n, isi);
        t.front() = '"';
        t.back() = '"';
        return t;
    };
    const std::string pas = teks_json(BATAS_PESAN_LAYAR, 'a');        // exactly 64 KiB of JSON text
    const std::string lebih = teks_json(BATAS_PESAN_LAYAR + 1, 'a');  // one byte more
    // Bytes, not characters: 32,768 two-byte characters are over.
    std::string lebar = "\"";
    for (std::size_t i = 0; i < BATAS_PESAN_LAYAR / 2; ++i) lebar += "\xC3\xA9";
    lebar += "\"";
    struct Kasus {
        nlohmann::json argumen;
        std::optional<std::string> diharapkan;  // none: refused with `galat`
        std::string_view galat;
    };
    const Kasus kasus[] = {
        {{{"json", "{\"meja\":3,\"total\":45000}"}}, "{\"meja\":3,\"total\":45000}", {}},
        {{{"json", "null"}}, "null", {}},
        {{{"json", pas}}, pas, {}},
        {{{"json", lebih}}, std::nullopt, PESAN_LAYAR_TERLALU_BESAR},
        {{{"json", lebar}}, std::nullopt, PESAN_LAYAR_TERLALU_BESAR},
        {{{"json", ""}}, std::nullopt, PESAN_LAYAR_BUKAN_JSON},
        {{{"json", "undefined"}}, std::nullopt, PESAN_LAYAR_BUKAN_JSON},
        {{{"json", "1 2"}}, std::nullopt, PESAN_LAYAR_BUKAN_JSON},
        {{{"json", 5}}, std::nullopt, PESAN_LAYAR_BUKAN_JSON},
        {nlohmann::json::object(), std::nullopt, PESAN_LAYAR_BUKAN_JSON},
        {nlohmann::json::array(), std::nullopt, PESAN_LAYAR_BUKAN_JSON},
    };
    for (const auto& k : kasus) {
        const auto hasil = pesan_layar_pelanggan(k.argumen);
        if (k.diharapkan) {
            ASSERT_TRUE(hasil) << k.argumen.dump().substr(0, 60);
            EXPECT_EQ(hasil.nilai(), *k.diharapkan);
        } else {
            ASSERT_FALSE(hasil) << k.argumen.dump().substr(0, 60);
            EXPECT_EQ(hasil.galat().pesan, k.galat);
        }
    }
}

TEST(LayarPelangganTest, NavigasiLayarTanpaAsalLokal) {
    const auto& k = konfigurasi();
    EXPECT_TRUE(izinkan_navigasi_layar(k, k.alamat_layar_pelanggan));
    EXPECT_TRUE(izinkan_navigasi_layar(k, "https://kasir.pelanto.id/layar"));
    EXPECT_TRUE(izinkan_navigasi_layar(k, "about:blank"));
    EXPECT_FALSE(izinkan_navigasi_layar(k, "http://vuzoz.localhost/index.html"));
    EXPECT_FALSE(izinkan_navigasi_layar(k, "https://vuzoz.localhost/index.html"));
    EXPECT_FALSE(izinkan_navigasi_layar(k, " https://VUZOZ.localhost/"));
    EXPECT_FALSE(izinkan_navigasi_layar(k, "https://evil.test/"));
    EXPECT_FALSE(izinkan_navigasi_layar(k, "mailto:a@b.c"));
}

}  // namespace
}  // namespace pelanto
