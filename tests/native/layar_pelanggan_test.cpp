#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "inti/konfigurasi.h"
#include "inti/navigasi_layar.h"
#include "inti/perubahan_layar_pelanggan.h"
#include "inti/pesan_layar_pelanggan.h"
#include "inti/tempat_layar_pelanggan.h"
#include "perangkat/layar_pelanggan.h"

namespace pelanto {

// A failed row shows the step and the rectangle, not the bytes.
void PrintTo(const PerubahanLayar& p, std::ostream* o) {
    static constexpr const char* NAMA[] = {"tetap", "buka", "sesuaikan", "tutup"};
    *o << NAMA[static_cast<int>(p.langkah)] << " [" << p.tempat.kiri << "," << p.tempat.atas << "," << p.tempat.kanan
       << "," << p.tempat.bawah << "]";
}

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

// One display through a run of looks at the monitors, as the keeper does them: the core's
// answer is carried out on the display's rectangle and told to the message rule, then the
// cashier page may send a message and the display page may report a load.
TEST(LayarPelangganTest, MonitorDatangDanPergi) {
    using L = PerubahanLayar;
    using Kirim = PesanLayarPelanggan::Langkah;
    const Persegi a{0, 0, 1920, 1080};            // the cashier's monitor
    const Persegi b{1920, 0, 3200, 800};          // the one plugged in
    const Persegi b_resolusi{1920, 0, 3360, 900};  // its resolution changed
    const Persegi c{3360, 0, 4640, 1024};         // a third, right of it
    const Persegi usulan_dpi{1920, 0, 2773, 533};  // Windows' suggestion keeping the logical size at 150 %
    const Persegi a_sebagian{960, 0, 2880, 1080};  // the cashier's monitor, now arranged over half of the other
    struct Kasus {
        const char* nama;
        std::vector<Persegi> monitor;
        Persegi kasir;
        L diharapkan;
        std::optional<Persegi> digeser;             // the OS moved the display window before the look
        const char* pesan;                          // the cashier page's message after the look, if any
        Kirim jawaban;                              // what its call does
        bool dimuat;                                // the display page then reports a load
        std::optional<std::string> diposting;       // what that load posts
    };
    const Kasus kasus[] = {
        {"satu monitor: tidak ada layar", {a}, a, {}, {}, "1", {false, false}, false, {}},
        {"monitor dicolok: dibuka di sana, pesan yang disimpan diberikan saat halamannya dimuat", {a, b}, a,
         {LangkahLayar::buka, b}, {}, nullptr, {}, true, "1"},
        {"tidak ada yang berubah: tidak berkedip", {a, b}, a, {}, {}, "2", {true, true}, false, {}},
        {"hanya urutan daftar yang berubah", {b, a}, a, {}, {}, nullptr, {}, false, {}},
        {"resolusi berubah: disesuaikan, halamannya tetap", {a, b_resolusi}, a, {LangkahLayar::sesuaikan, b_resolusi},
         {}, "3", {true, true}, false, {}},
        {"DPI berubah saja: persegi fisiknya sama, tidak ada apa-apa", {a, b_resolusi}, a, {}, {}, nullptr, {}, false,
         {}},
        {"jendela layar digeser ke ukuran usulan DPI: disesuaikan", {a, b_resolusi}, a,
         {LangkahLayar::sesuaikan, b_resolusi}, usulan_dpi, nullptr, {}, false, {}},
        {"monitor ketiga dicolok: yang paling kiri tetap", {c, a, b_resolusi}, a, {}, {}, nullptr, {}, false, {}},
        {"jendela kasir ditarik ke monitor layar: layar pindah ke monitor lain", {c, a, b_resolusi}, b_resolusi,
         {LangkahLayar::sesuaikan, a}, {}, "4", {true, true}, false, {}},
        {"tiga monitor, kasir di kanan: yang paling kiri", {c, a, b_resolusi}, c, {}, {}, nullptr, {}, false, {}},
        {"tiga monitor, kasir di kiri: yang paling kiri berikutnya", {c, a, b_resolusi}, a,
         {LangkahLayar::sesuaikan, b_resolusi}, {}, nullptr, {}, false, {}},
        {"monitor ketiga dicabut", {a, b_resolusi}, a, {}, {}, nullptr, {}, false, {}},
        {"dua monitor, jendela kasir ditarik ke monitor layar: bertukar", {a, b_resolusi}, b_resolusi,
         {LangkahLayar::sesuaikan, a}, {}, nullptr, {}, false, {}},
        {"tak ada monitor lain yang lepas dari monitor kasir: ditutup", {a, a_sebagian}, a_sebagian,
         {LangkahLayar::tutup, {}}, {}, nullptr, {}, false, {}},
        {"kembali ke dua monitor", {a, b_resolusi}, a, {LangkahLayar::buka, b_resolusi}, {}, nullptr, {}, true, "4"},
        {"dicabut: ditutup, tidak ada yang diposting", {a}, a, {LangkahLayar::tutup, {}}, {}, "5", {false, false}, true,
         {}},
        {"tetap satu monitor: tidak ada apa-apa", {a}, a, {}, {}, "6", {false, false}, false, {}},
        {"dicolok lagi: dibuka dengan pesan terakhir", {a, b}, a, {LangkahLayar::buka, b}, {}, nullptr, {}, true, "6"},
    };
    std::optional<Persegi> layar;  // the display window's rectangle; none: no display
    PesanLayarPelanggan pesan;
    for (const auto& k : kasus) {
        if (k.digeser) layar = k.digeser;
        const auto perubahan = perubahan_layar_pelanggan(layar, k.monitor, k.kasir, pesan.diminta());
        EXPECT_EQ(perubahan, k.diharapkan) << k.nama;
        if (perubahan.langkah == LangkahLayar::buka || perubahan.langkah == LangkahLayar::sesuaikan) {
            // The display never goes on the cashier's monitor; the cashier's window is never moved.
            EXPECT_FALSE(perubahan.tempat.kiri < k.kasir.kanan && k.kasir.kiri < perubahan.tempat.kanan &&
                         perubahan.tempat.atas < k.kasir.bawah && k.kasir.atas < perubahan.tempat.bawah)
                << k.nama;
            layar = perubahan.tempat;
        } else if (perubahan.langkah == LangkahLayar::tutup) {
            layar.reset();
        }
        sesudah_perubahan_layar(pesan, perubahan.langkah);
        if (k.pesan) {
            const auto kirim = pesan.pesan_baru(k.pesan);
            EXPECT_EQ(kirim.kirim_sekarang, k.jawaban.kirim_sekarang) << k.nama;
            EXPECT_EQ(kirim.jawaban, k.jawaban.jawaban) << k.nama;
        }
        if (k.dimuat) {
            EXPECT_EQ(pesan.halaman_dimuat(), k.diposting) << k.nama;
        }
    }
}

// The display opens only for a cashier page that sent it something in this start, and null
// closes it and forgets the latest message, as the keeper does each step: the message's
// wish first (a look at the monitors for a first message), then the message, then a look.
TEST(LayarPelangganTest, DibukaHanyaSetelahDiminta) {
    using Kirim = PesanLayarPelanggan::Langkah;
    const Persegi a{0, 0, 1920, 1080};
    const Persegi b{1920, 0, 3200, 800};
    const std::vector<Persegi> dua{a, b};
    struct Kasus {
        const char* nama;
        const char* pesan;            // the cashier page's message, or none (a look once a second)
        bool lihat_dulu;              // minta() asks for a look before the message
        Kirim jawaban;                // what the message does
        LangkahLayar langkah;         // the look after it
        bool dimuat;                  // the display page then reports a load
        std::optional<std::string> diposting;  // what that load posts
    };
    const Kasus kasus[] = {
        {"dua monitor sejak mulai, belum diminta: tidak dibuka", nullptr, false, {}, LangkahLayar::tetap, false, {}},
        {"null sebelum apa pun: tetap tertutup", "null", false, {false, true}, LangkahLayar::tetap, true, {}},
        {"pesan pertama: dibuka dulu, pesannya untuk muatan halaman", "{\"meja\":1}", true, {false, true},
         LangkahLayar::tetap, true, "{\"meja\":1}"},
        {"pesan berikutnya tidak meminta lagi", "2", false, {true, true}, LangkahLayar::tetap, false, {}},
        {"null berspasi: ditutup, pesan terakhir dilupakan", " \n null\t", false, {false, true}, LangkahLayar::tutup,
         true, {}},
        {"tertutup, tidak diminta: tetap tertutup", nullptr, false, {}, LangkahLayar::tetap, false, {}},
        {"diminta lagi: hanya pesan baru itu", "3", true, {false, true}, LangkahLayar::tetap, true, "3"},
        {"string \"null\" adalah pesan", "\"null\"", false, {true, true}, LangkahLayar::tetap, false, {}},
    };
    std::optional<Persegi> layar;
    PesanLayarPelanggan pesan;
    auto lihat = [&] {
        const auto perubahan = perubahan_layar_pelanggan(layar, dua, a, pesan.diminta());
        if (perubahan.langkah == LangkahLayar::buka) layar = perubahan.tempat;
        if (perubahan.langkah == LangkahLayar::tutup) layar.reset();
        sesudah_perubahan_layar(pesan, perubahan.langkah);
        return perubahan.langkah;
    };
    for (const auto& k : kasus) {
        if (k.pesan) {
            const bool lihat_dulu = pesan.minta(k.pesan);
            EXPECT_EQ(lihat_dulu, k.lihat_dulu) << k.nama;
            if (lihat_dulu) {
                EXPECT_EQ(lihat(), LangkahLayar::buka) << k.nama;
            }
            const auto kirim = pesan.pesan_baru(k.pesan);
            EXPECT_EQ(kirim.kirim_sekarang, k.jawaban.kirim_sekarang) << k.nama;
            EXPECT_EQ(kirim.jawaban, k.jawaban.jawaban) << k.nama;
        }
        EXPECT_EQ(lihat(), k.langkah) << k.nama;
        if (k.dimuat) {
            EXPECT_EQ(pesan.halaman_dimuat(), k.diposting) << k.nama;
        }
    }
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
