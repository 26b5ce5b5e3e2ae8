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

// A rotation refused after some lines were written: those still count, the rest go on into
// the log up to the ceiling (twice the limit), and the lines past it are lost.
TEST(PutaranCatatanTest, PutaranDitolakMenulisSampaiBatasKeras) {
    FolderCatatanPalsu folder;
    folder.berkas[AKTIF] = std::string(8, 'a') + "\r\n";  // 10 bytes
    folder.terkunci_pembaca.insert(AKTIF);
    const std::vector<std::string> baris{"bbbbbbb\r\n", "ccccc\r\n", "dd\r\n", std::string(20, 'e') + "\r\n", "f\r\n"};
    // 10 + 9 = 19 within 22; then 26, 30 within the ceiling 44; 52 is past it, and so is
    // everything after it, however short: the lines stay in order.
    const auto hasil = tulis_berputar(folder, baris, 22);
    EXPECT_EQ(hasil.tertulis, 3u);
    EXPECT_EQ(hasil.hilang, 2u);
    EXPECT_EQ(folder.berkas[AKTIF], std::string(8, 'a') + "\r\nbbbbbbb\r\nccccc\r\ndd\r\n");
    EXPECT_EQ(folder.berkas.size(), 1u);

    // The next batch tries the rotation again first; once the reader lets go it goes through.
    folder.terkunci_pembaca.clear();
    const std::vector<std::string> lagi{"g\r\n"};
    EXPECT_EQ(tulis_berputar(folder, lagi, 22).tertulis, 1u);
    EXPECT_EQ(folder.berkas[AKTIF], "g\r\n");
    EXPECT_EQ(folder.berkas[nama_berkas_catatan(1)].size(), 30u);
    EXPECT_EQ(folder.pelanggaran, 0);
}

// A viewer that comes and goes on the log and on the older files, over many batches: every
// file stays within the ceiling, the folder within four of them, and what the folder holds is
// the lines written, whole and in order; a line is lost only at the ceiling, never while the
// rotation goes through.
TEST(PutaranCatatanTest, PembacaDatangPerginyaTetapTerbatas) {
    constexpr std::uint64_t BATAS = 120;
    FolderCatatanPalsu folder;
    std::vector<std::string> tertulis;
    int i = 0;
    std::size_t hilang_saat_bebas = 0, hilang_total = 0;
    for (int batch = 0; batch < 400; ++batch) {
        folder.terkunci_pembaca.clear();
        // Held in runs: the log for 7 batches of every 23, `.1` for 5 of every 17.
        const bool log_ditahan = batch % 23 < 7;
        if (log_ditahan) folder.terkunci_pembaca.insert(AKTIF);
        if (batch % 17 < 5) folder.terkunci_pembaca.insert(nama_berkas_catatan(1));
        std::vector<std::string> baris;
        for (int j = 0; j < 1 + batch % 5; ++j) baris.push_back(baris_ke(i++));
        const auto hasil = tulis_berputar(folder, baris, BATAS);
        ASSERT_EQ(hasil.tertulis + hasil.hilang, baris.size());
        if (folder.terkunci_pembaca.empty()) hilang_saat_bebas += hasil.hilang;
        hilang_total += hasil.hilang;
        // A line is lost only when it does not fit under the ceiling.
        if (hasil.hilang > 0) {
            ASSERT_GT(folder.berkas[AKTIF].size() + baris[hasil.tertulis].size(), KALI_BATAS_KERAS * BATAS)
                << "batch " << batch;
        }
        // Lines are written in order and a lost line ends the batch: the written ones lead it.
        tertulis.insert(tertulis.end(), baris.begin(), baris.begin() + static_cast<std::ptrdiff_t>(hasil.tertulis));

        ASSERT_LE(folder.berkas.size(), 4u);
        for (int u = JUMLAH_BERKAS_LAMA; u >= 0; --u)
            ASSERT_LE(folder.berkas[nama_berkas_catatan(u)].size(), KALI_BATAS_KERAS * BATAS)
                << "batch " << batch << ", file " << u;
        // Renames that replace history may drop an older file, so each file is a run of the
        // lines written, the older files' runs come before the newer ones', and the log's run
        // ends with the newest line written.
        std::string semua;
        for (const auto& b : tertulis) semua += b;
        std::size_t sejauh = 0;
        for (int u = JUMLAH_BERKAS_LAMA; u >= 0; --u) {
            const auto& isi = folder.berkas[nama_berkas_catatan(u)];
            if (isi.empty()) continue;
            const auto di = semua.find(isi, sejauh);
            ASSERT_NE(di, std::string::npos) << "batch " << batch << ", file " << u;
            sejauh = di + isi.size();
        }
        ASSERT_TRUE(semua.ends_with(folder.berkas[AKTIF])) << "batch " << batch;
    }
    EXPECT_EQ(hilang_saat_bebas, 0u);
    EXPECT_GT(hilang_total, 0u) << "the fixture never reached the ceiling";
    EXPECT_EQ(folder.pelanggaran, 0);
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
        // The full log is held open by a reader: the lines go on into it, up to the ceiling.
        {"log cannot move aside", [](FolderCatatanPalsu& f) { f.terkunci_pembaca.insert(AKTIF); }, 2, 0},
        {"log cannot move aside and is at its ceiling",
         [](FolderCatatanPalsu& f) {
             f.terkunci_pembaca.insert(AKTIF);
             f.berkas[AKTIF] = std::string(40, 'x') + "\r\n";
         },
         0, 2},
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
        for (const auto& [nama, isi] : folder.berkas) EXPECT_LE(isi.size(), 2 * 22u) << k.nama << " " << nama;
        EXPECT_EQ(folder.pelanggaran, 0) << k.nama;
    }
}

}  // namespace
}  // namespace pelanto
