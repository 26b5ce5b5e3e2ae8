#include "perangkat/giliran_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "jam_langkah.h"

namespace pelanto {
namespace {

using namespace std::chrono_literals;

void tunggu_antre(GiliranPrinter& g, const std::string& kunci, std::size_t n) {
    while (g.jumlah_menunggu(kunci) != n) std::this_thread::yield();
}

// Askers on other threads get the turn one at a time, in the order they asked, each only
// once the one before has given it back; another printer's turn is not held up meanwhile.
TEST(GiliranPrinterTest, SatuPemegangMenurutUrutanPermintaan) {
    GiliranPrinter g;
    const std::string A = "lan:192.168.1.50:9100";
    auto pertama = g.ambil(A, jam_nyata().sekarang(), jam_nyata());
    ASSERT_TRUE(pertama);

    std::mutex kunci;
    std::vector<int> urutan;
    std::atomic<int> memegang{0};
    std::atomic<bool> tumpang{false};
    std::vector<std::thread> peminta;
    for (int i = 0; i < 4; ++i) {
        peminta.emplace_back([&, i] {
            auto giliran = g.ambil(A, jam_nyata().sekarang() + 1h, jam_nyata());
            ASSERT_TRUE(giliran);
            if (memegang.fetch_add(1) != 0) tumpang = true;
            {
                std::lock_guard<std::mutex> k(kunci);
                urutan.push_back(i);
            }
            std::this_thread::yield();
            memegang.fetch_sub(1);
        });
        tunggu_antre(g, A, static_cast<std::size_t>(i) + 1);  // asked in the order 0, 1, 2, 3
    }
    // Another printer's turn is free while this one's line waits; a bound already past
    // still takes a free turn.
    EXPECT_TRUE(g.ambil("lan:192.168.1.51:9100", jam_nyata().sekarang() - 1s, jam_nyata()));
    EXPECT_TRUE(urutan.empty());
    pertama.reset();
    for (auto& t : peminta) t.join();
    EXPECT_FALSE(tumpang);
    EXPECT_EQ(urutan, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g.jumlah_entri(), 0u);
}

// A waiter whose bound comes (on its clock) or that is stopped leaves the line and holds
// nothing; the one behind it is not held up by the place it left.
TEST(GiliranPrinterTest, BatasDanHentiMeninggalkanAntrean) {
    GiliranPrinter g;
    const std::string A = "com:COM3";
    auto pemegang = g.ambil(A, jam_nyata().sekarang(), jam_nyata());
    ASSERT_TRUE(pemegang);

    JamLangkah jam;
    const auto awal = jam.t;
    EXPECT_FALSE(g.ambil(A, awal + 3s, jam));
    EXPECT_EQ(jam.t, awal + 3s);  // it waited to its bound and no further
    EXPECT_EQ(g.jumlah_menunggu(A), 0u);

    int lihat = 0;
    EXPECT_FALSE(g.ambil(A, awal + 1h, jam, [&] { return ++lihat == 3; }));
    EXPECT_EQ(g.jumlah_menunggu(A), 0u);

    // A waiter ahead gives up while the turn is held; the one behind it gets it on release.
    std::atomic<bool> henti_depan{false};
    std::optional<bool> depan_dapat;
    std::optional<bool> belakang;
    std::thread depan([&] {
        depan_dapat = g.ambil(A, jam_nyata().sekarang() + 1h, jam_nyata(), [&] { return henti_depan.load(); }).has_value();
    });
    tunggu_antre(g, A, 1);
    std::thread ekor([&] { belakang = g.ambil(A, jam_nyata().sekarang() + 1h, jam_nyata()).has_value(); });
    tunggu_antre(g, A, 2);
    henti_depan = true;
    depan.join();
    EXPECT_EQ(depan_dapat, false);
    EXPECT_EQ(g.jumlah_menunggu(A), 1u);
    pemegang.reset();
    ekor.join();
    EXPECT_EQ(belakang, true);
    EXPECT_EQ(g.jumlah_entri(), 0u);
}

}  // namespace
}  // namespace pelanto
