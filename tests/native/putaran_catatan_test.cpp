#include "inti/putaran_catatan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catatan_palsu.h"

namespace pelanto {
namespace {

const std::string AKTIF = "pelanto-vuzoz.log";

std::string baris_ke(int i) {
    // Lines of varying length, so that files fill to different points.
    return "peristiwa " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7) * 3, '.') + "\r\n";
}

TEST(PutaranCatatanTest, NamaBerkas) {
    EXPECT_EQ(nama_berkas_catatan(0), "pelanto-vuzoz.log");
    EXPECT_EQ(nama_berkas_catatan(1), "pelanto-vuzoz.1.log");
    EXPECT_EQ(nama_berkas_catatan(3), "pelanto-vuzoz.3.log");
}

// Whatever the batches, the folder holds the newest lines whole and in order across
// .3, .2, .1 and the log, no file past the limit, and no other file.
TEST(PutaranCatatanTest, BerkasTerbaruUtuhDanTerbatas) {
    constexpr std::uint64_t BATAS = 200;
    for (std::size_t per_panggilan : {1u, 3u, 17u, 40u}) {
        FolderCatatanPalsu folder;
        std::vector<std::string> semua;
        int i = 0;
        for (int panggilan = 0; panggilan < 60; ++panggilan) {
            std::vector<std::string> baris;
            for (std::size_t j = 0; j < per_panggilan; ++j) baris.push_back(baris_ke(i++));
            const auto hasil = tulis_berputar(folder, baris, BATAS);
            ASSERT_EQ(hasil.tertulis, baris.size());
            ASSERT_EQ(hasil.hilang, 0u);
            semua.insert(semua.end(), baris.begin(), baris.end());

            std::string gabungan;
            std::uint64_t total = 0;
            for (int u = JUMLAH_BERKAS_LAMA; u >= 0; --u) {
                const auto& isi = folder.berkas[nama_berkas_catatan(u)];
                ASSERT_LE(isi.size(), BATAS) << per_panggilan << ", file " << u;
                ASSERT_TRUE(isi.empty() || isi.ends_with("\r\n")) << per_panggilan << ", file " << u;
                total += isi.size();
                gabungan += isi;
            }
            ASSERT_LE(total, (JUMLAH_BERKAS_LAMA + 1) * BATAS);
            ASSERT_LE(folder.berkas.size(), 4u);
            // The folder's text is exactly the newest lines written.
            std::string akhir;
            for (auto it = semua.rbegin(); it != semua.rend() && akhir.size() < gabungan.size(); ++it)
                akhir.insert(0, *it);
            ASSERT_EQ(gabungan, akhir) << per_panggilan;
        }
        // After that much, all four files are in use and the oldest lines are gone.
        EXPECT_EQ(folder.berkas.size(), 4u);
        EXPECT_GT(folder.berkas[nama_berkas_catatan(3)].size(), BATAS / 2);
        EXPECT_EQ(folder.pelanggaran, 0);
    }
}

TEST(PutaranCatatanTest, BarisYangTepatMengisiBatasTidakMemutar) {
    FolderCatatanPalsu folder;
    folder.berkas[AKTIF] = std::string(90, 'a') + "\r\n";
    const std::vector<std::string> pas{std::string(6, 'b') + "\r\n"};  // 92 + 8 = 100
    EXPECT_EQ(tulis_berputar(folder, pas, 100).tertulis, 1u);
    EXPECT_EQ(folder.berkas.size(), 1u);
    EXPECT_EQ(folder.berkas[AKTIF].size(), 100u);
    const std::vector<std::string> lebih{"c\r\n"};
    EXPECT_EQ(tulis_berputar(folder, lebih, 100).tertulis, 1u);
    EXPECT_EQ(folder.berkas[AKTIF], "c\r\n");
    EXPECT_EQ(folder.berkas[nama_berkas_catatan(1)].size(), 100u);
}

TEST(PutaranCatatanTest, BarisTerpotongDitutupSebelumBarisBaru) {
    // A writer died inside its last line.
    FolderCatatanPalsu folder;
    folder.berkas[AKTIF] = "utuh\r\nterpot";
    const std::vector<std::string> baris{"baru\r\n"};
    EXPECT_EQ(tulis_berputar(folder, baris, 100).tertulis, 1u);
    EXPECT_EQ(folder.berkas[AKTIF], "utuh\r\nterpot\r\nbaru\r\n");

    // A cut line in a log that must rotate goes aside as it is; the new log starts clean.
    folder.berkas[AKTIF] = std::string(95, 'a');
    EXPECT_EQ(tulis_berputar(folder, baris, 100).tertulis, 1u);
    EXPECT_EQ(folder.berkas[AKTIF], "baru\r\n");
    EXPECT_EQ(folder.berkas[nama_berkas_catatan(1)], std::string(95, 'a'));
}

// Lines written before a rotation that failed still count toward the limit.
TEST(PutaranCatatanTest, PutaranGagalSetelahSebagianTertulis) {
    FolderCatatanPalsu folder;
    folder.berkas[AKTIF] = std::string(8, 'a') + "\r\n";  // 10 bytes
    folder.terkunci_pembaca.insert(AKTIF);
    const std::vector<std::string> baris{"bbbbbbb\r\n", "ccccc\r\n", "dd\r\n"};  // 9, 7, 4
    const auto hasil = tulis_berputar(folder, baris, 22);
    EXPECT_EQ(hasil.tertulis, 1u);
    EXPECT_EQ(hasil.hilang, 2u);
    EXPECT_EQ(folder.berkas[AKTIF], std::string(8, 'a') + "\r\nbbbbbbb\r\n");
}

TEST(PutaranCatatanTest, KegagalanMenghilangkanBarisTanpaMelewatiBatas) {
    const std::vector<std::string> dua{"satu\r\n", "dua\r\n"};
    struct Kasus {
        const char* nama;
        void (*atur)(FolderCatatanPalsu&);
        std::size_t tertulis, hilang;
    };
    const Kasus kasus[] = {
        {"lock not taken", [](FolderCatatanPalsu& f) { f.kunci_gagal = true; }, 0, 2},
        {"log unreadable", [](FolderCatatanPalsu& f) { f.periksa_gagal = true; }, 0, 2},
        {"append fails", [](FolderCatatanPalsu& f) { f.tambah_gagal = true; }, 0, 2},
        // The full log is held open by a reader: the lines that need the rotation are lost.
        {"log cannot move aside", [](FolderCatatanPalsu& f) { f.terkunci_pembaca.insert(AKTIF); }, 0, 2},
        // An older file held open costs history only: the log still rotates.
        {"older file held open",
         [](FolderCatatanPalsu& f) { f.terkunci_pembaca.insert(nama_berkas_catatan(2)); }, 2, 0},
    };
    for (const auto& k : kasus) {
        FolderCatatanPalsu folder;
        for (int u = 0; u <= JUMLAH_BERKAS_LAMA; ++u) folder.berkas[nama_berkas_catatan(u)] = std::string(20, '0' + u) + "\r\n";
        k.atur(folder);
        const auto hasil = tulis_berputar(folder, dua, 22);
        EXPECT_EQ(hasil.tertulis, k.tertulis) << k.nama;
        EXPECT_EQ(hasil.hilang, k.hilang) << k.nama;
        EXPECT_LE(folder.berkas.size(), 4u) << k.nama;
        for (const auto& [nama, isi] : folder.berkas) EXPECT_LE(isi.size(), 22u) << k.nama << " " << nama;
        EXPECT_EQ(folder.pelanggaran, 0) << k.nama;
    }
}

}  // namespace
}  // namespace pelanto
