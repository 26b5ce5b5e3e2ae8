/*
 * Drives CatatanBerlatar, a log that queues events and has a thread of its own write them, over an
 * in-memory folder and a counting clock. Tests call catat, wait with tuntaskan or hentikan, then
 * read the text back from a copy of the folder's files. Holding the folder's lock stops the writer
 * at a known point, so a test can decide what happens while events are waiting.
 */
#include "inti/catatan_berlatar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

#include "catatan_palsu.h"

namespace pelanto {
namespace {

using namespace std::chrono_literals;

const std::string AKTIF = "pelanto-vuzoz.log";
constexpr auto LAMA = 30s;  // only ever reached when the log hangs

// A clock that counts its calls, shown in the milliseconds, so each line shows the call that
// made it.
JamCatatan jam_pencacah() {
    // Shared, so that copies of the returned clock go on with the same count, and atomic because
    // several threads may log at once.
    auto n = std::make_shared<std::atomic<int>>(0);
    return [n] { return static_cast<std::int64_t>((*n)++); };
}
WaktuSetempat setempat(std::int64_t i) {
    // Call 1234 becomes 10:00:01.234. Only seconds and milliseconds move, so the time starts again
    // at 10:00:00.000 after 60,000 calls. The last value is the offset in minutes, written as
    // +07:00.
    return WaktuSetempat{2026, 12, 16, 10, 0, static_cast<int>(i / 1000 % 60), static_cast<int>(i % 1000), 7 * 60};
}

// "u{utas} {i}" (built in steps: g++ 12 warns wrongly about chained string additions)
std::string nama_peristiwa(int utas, int i) {
    std::string teks = "u";
    teks += std::to_string(utas);
    teks += ' ';
    teks += std::to_string(i);
    return teks;
}

// The events of a log file's lines, without their time stamps.
std::vector<std::string> peristiwa_dari(const std::string& isi) {
    std::vector<std::string> hasil;
    std::istringstream in(isi);
    // The time stamp and the space after it take 31 characters. getline removes the \n but leaves
    // the \r, so 32 characters go in all: a line of 33 gives a one-letter event. A line shorter
    // than 31 would make substr throw.
    for (std::string b; std::getline(in, b);) hasil.push_back(b.substr(31, b.size() - 32));
    return hasil;
}

std::unique_ptr<CatatanBerlatar> buat(FolderCatatanPalsu& folder, CatatanBerlatar::Pengaturan p = {}) {
    // The log owns only the borrowing wrapper, so the folder can still be read once the log is
    // gone. The folder must outlive the log, which is why tests declare it first.
    return std::make_unique<CatatanBerlatar>(std::make_unique<FolderCatatanPinjam>(folder), jam_pencacah(), &setempat, p);
}

TEST(CatatanBerlatarTest, SemuaUtasMenulisBarisUtuhBerurutan) {
    FolderCatatanPalsu folder;
    // Room for all 8000 events, so none can be lost to a full queue however slow the writer is.
    auto catatan = buat(folder, {.kapasitas_antrean = 100'000});
    constexpr int UTAS = 4, PER_UTAS = 2000;
    std::vector<std::thread> utas;
    for (int u = 0; u < UTAS; ++u)
        utas.emplace_back([&, u] {
            for (int i = 0; i < PER_UTAS; ++i) catatan->catat(nama_peristiwa(u, i));
        });
    for (auto& t : utas) t.join();
    ASSERT_TRUE(catatan->tuntaskan(LAMA));
    EXPECT_EQ(catatan->hilang(), 0u);

    const auto peristiwa = peristiwa_dari(folder.salinan()[AKTIF]);
    ASSERT_EQ(peristiwa.size(), static_cast<std::size_t>(UTAS * PER_UTAS));
    // The next number expected from each thread. Lines of different threads may mix freely, but
    // those of one thread must keep their order. The thread is read from a single digit, so UTAS
    // must stay below 11.
    std::vector<int> berikut(UTAS, 0);
    for (const auto& p : peristiwa) {
        const int u = p[1] - '0';
        ASSERT_EQ(p, nama_peristiwa(u, berikut[u])) << "out of order";
        ++berikut[u];
    }
    EXPECT_EQ(folder.pelanggaran, 0);
}

TEST(CatatanBerlatarTest, DihentikanSetelahSemuaTertulisLaluMembuang) {
    FolderCatatanPalsu folder;
    auto catatan = buat(folder, {});
    catatan->catat("terakhir");
    ASSERT_TRUE(catatan->hentikan(LAMA));
    EXPECT_EQ(peristiwa_dari(folder.salinan()[AKTIF]), std::vector<std::string>{"terakhir"});
    catatan->catat("sesudah berhenti");
    EXPECT_EQ(catatan->hilang(), 1u) << "no thread is left to write it";
    EXPECT_TRUE(catatan->hentikan(LAMA)) << "a second stop finds nothing to do";
}

TEST(CatatanBerlatarTest, PenulisMacetTidakDitungguSaatDihentikan) {
    FolderCatatanPalsu folder;
    folder.tahan_kunci = true;
    auto catatan = buat(folder, {});
    catatan->catat("tertahan");
    folder.tunggu_coba_kunci(1);
    EXPECT_FALSE(catatan->hentikan(20ms));
    // The writer is still blocked inside kunci after the failed stop, and has to be let go before
    // the log and the folder are destroyed.
    folder.lepaskan_tahanan();
}

TEST(CatatanBerlatarTest, AntreanPenuhMembuangDanMelaporkanJumlahnya) {
    FolderCatatanPalsu folder;
    folder.tahan_kunci = true;
    auto catatan = buat(folder, {.kapasitas_antrean = 4});
    catatan->catat("pertama");
    folder.tunggu_coba_kunci(1);  // the writer holds "pertama" and waits for the folder
    for (int i = 0; i < 10; ++i) catatan->catat("ke-" + std::to_string(i));
    // The writer has already taken "pertama", so the queue has room for ke-0 to ke-3 and drops the
    // other 10 - 4 = 6.
    EXPECT_EQ(catatan->hilang(), 6u);
    // A stuck writer: the wait for it ends all the same, and says so.
    EXPECT_FALSE(catatan->tuntaskan(20ms));

    folder.lepaskan_tahanan();
    ASSERT_TRUE(catatan->tuntaskan(LAMA));
    catatan->catat("sesudah");
    ASSERT_TRUE(catatan->tuntaskan(LAMA));
    EXPECT_EQ(peristiwa_dari(folder.salinan()[AKTIF]),
              (std::vector<std::string>{"pertama", "6 peristiwa catatan hilang", "ke-0", "ke-1", "ke-2", "ke-3",
                                        "sesudah"}));
}

TEST(CatatanBerlatarTest, FolderYangGagalTidakMenahanDanKehilanganDilaporkanNanti) {
    FolderCatatanPalsu folder;
    folder.tahan_kunci = true;
    folder.kunci_gagal = true;
    auto catatan = buat(folder);
    catatan->catat("a");
    catatan->catat("b");
    folder.tunggu_coba_kunci(1);
    folder.atur_kunci(false, true);
    // Lost events count as done: the wait ends at once.
    ASSERT_TRUE(catatan->tuntaskan(LAMA));
    // Both are lost whether or not "b" joined the writer's first batch, since the lock goes on
    // failing.
    EXPECT_EQ(catatan->hilang(), 2u);

    folder.atur_kunci(false, false);
    catatan->catat("c");
    ASSERT_TRUE(catatan->tuntaskan(LAMA));
    EXPECT_EQ(peristiwa_dari(folder.salinan()[AKTIF]),
              (std::vector<std::string>{"2 peristiwa catatan hilang", "c"}));
    // The count covers the log's whole life: writing the loss into the file does not set it back
    // to 0.
    EXPECT_EQ(catatan->hilang(), 2u);
}

TEST(CatatanBerlatarTest, DitutupSetelahAntreanTertulis) {
    FolderCatatanPalsu folder;
    folder.tahan_kunci = true;
    auto catatan = buat(folder);
    catatan->catat("a");
    folder.tunggu_coba_kunci(1);
    catatan->catat("b");
    catatan->catat("c");
    // Another thread has to do the releasing, as this one is held in the log's destructor until
    // the writer gets on.
    std::thread lepas([&] {
        std::this_thread::sleep_for(10ms);
        folder.lepaskan_tahanan();
    });
    catatan.reset();  // returns once a, b and c are written
    lepas.join();
    EXPECT_EQ(peristiwa_dari(folder.salinan()[AKTIF]), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CatatanBerlatarTest, WaktuDiambilSaatPeristiwaBukanSaatDitulis) {
    FolderCatatanPalsu folder;
    folder.tahan_kunci = true;
    auto catatan = buat(folder);
    catatan->catat("a");  // clock call 0
    folder.tunggu_coba_kunci(1);
    catatan->catat("b");  // clock call 1, written in the batch after
    folder.lepaskan_tahanan();
    ASSERT_TRUE(catatan->tuntaskan(LAMA));
    EXPECT_EQ(folder.salinan()[AKTIF],
              "2026-12-16 10:00:00.000 +07:00 a\r\n2026-12-16 10:00:00.001 +07:00 b\r\n");
}

}  // namespace
}  // namespace pelanto
