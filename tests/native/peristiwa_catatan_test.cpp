#include "inti/peristiwa_catatan.h"

#include <gtest/gtest.h>

#include "inti/argumen.h"

namespace pelanto {
namespace {

TEST(PeristiwaCatatanTest, NavigasiDitolakHanyaSkemaDanHost) {
    struct Kasus {
        const char* url;
        const char* diharapkan;
    };
    const Kasus kasus[] = {
        {"https://kasir:rahasia@evil.example:8443/bayar?token=abc#x", "navigasi ditolak: https://evil.example"},
        {"http://APP.pelanto.id/", "navigasi ditolak: http://app.pelanto.id"},
        {"mailto:bos@pelanto.id?subject=PIN%201234", "navigasi ditolak: mailto:"},
        {"tel:+62211234567", "navigasi ditolak: tel:"},
        {"javascript:alert(document.cookie)", "navigasi ditolak: javascript:"},
        {"file:///C:/Users/kasir/rahasia.txt", "navigasi ditolak: file:"},
        {"\\\\server\\share\\x", "navigasi ditolak: alamat tidak terbaca"},
        {"", "navigasi ditolak: alamat tidak terbaca"},
    };
    for (const auto& k : kasus) EXPECT_EQ(peristiwa_navigasi_ditolak(k.url), k.diharapkan) << k.url;
}

// A page that hands a value of the wrong type still never sees it in the log.
TEST(PeristiwaCatatanTest, PerintahGagalTanpaNilaiArgumen) {
    const nlohmann::json argumen = {
        {"teks", "PIN 1234, expected a boolean"}, {"angka", 987654}, {"pecahan", 12.5}, {"benar", true},
        {"daftar", {1, 2}}, {"objek", {{"a", 1}}}, {"nol", nullptr}};
    struct Kasus {
        const char* anggota;
        bool boolean;
        const char* diharapkan;
    };
    const Kasus kasus[] = {
        {"teks", true, "invalid type: string, expected a boolean"},
        {"angka", false, "invalid type: integer, expected a string"},
        {"pecahan", false, "invalid type: floating point, expected a string"},
        {"benar", false, "invalid type: boolean, expected a string"},
        {"daftar", false, "invalid type: sequence, expected a string"},
        {"objek", false, "invalid type: map, expected a string"},
        {"nol", false, "invalid type: null, expected a string"},
    };
    for (const auto& k : kasus) {
        const std::string pesan = k.boolean ? ambil_boolean(argumen, "layar_penuh", k.anggota).pesan()
                                            : ambil_teks(argumen, "simpan", k.anggota).pesan();
        const std::string perintah = k.boolean ? "layar_penuh" : "simpan";
        EXPECT_EQ(peristiwa_perintah_gagal(perintah, pesan),
                  "perintah " + perintah + " gagal: invalid args `" + k.anggota + "` for command `" + perintah +
                      "`: " + k.diharapkan)
            << k.anggota;
    }
    // Every other message is kept whole.
    for (const std::string& pesan : {std::string("Printer tidak ditemukan."),
                                    galat_anggota_hilang("simpan", "nilai").pesan,
                                    std::string("Command simpan not allowed by ACL")})
        EXPECT_EQ(peristiwa_perintah_gagal("cetak", pesan), "perintah cetak gagal: " + pesan);
}

TEST(PeristiwaCatatanTest, TeksLain) {
    EXPECT_EQ(peristiwa_mulai({"Pelanto Vuzoz", "0.1.3", "10.0.19045", 1920, 1080, 150}),
              "mulai: Pelanto Vuzoz 0.1.3; Windows 10.0.19045; monitor utama 1920x1080, skala 150%");
    EXPECT_EQ(peristiwa_mulai({"Pelanto Vuzoz", "0.1.3", "", 0, 0, 0}),
              "mulai: Pelanto Vuzoz 0.1.3; Windows versi tidak diketahui; monitor utama ukuran tidak diketahui, "
              "skala tidak diketahui");
    EXPECT_EQ(peristiwa_runtime_webview2("131.0.2903.70"), "WebView2 Runtime 131.0.2903.70");
    EXPECT_EQ(peristiwa_runtime_webview2(std::nullopt), "WebView2 Runtime: versi tidak diketahui");
    EXPECT_EQ(peristiwa_layar_penuh(true), "layar penuh nyala");
    EXPECT_EQ(peristiwa_layar_penuh(false), "layar penuh mati");
    EXPECT_EQ(peristiwa_keluar(0), "keluar dengan status 0");
    EXPECT_EQ(peristiwa_peluncuran_diserahkan(), "peluncuran berikutnya diserahkan ke jendela ini");
    EXPECT_EQ(peristiwa_keluar(101), "keluar dengan status 101");
}

}  // namespace
}  // namespace pelanto
