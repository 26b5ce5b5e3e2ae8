// The lock per name that keeps two saves of one key from sharing its temporary file.

#include "perangkat/gembok_per_nama.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace pelanto {
namespace {

using namespace std::chrono_literals;

TEST(GembokPerNamaTest, NamaSamaMenungguNamaLainTidak) {
    GembokPerNama gembok;
    std::atomic<bool> b_memegang{false};
    std::optional<GembokPerNama::Genggaman> a(gembok.kunci(u"x"));

    std::thread b([&] {
        auto g = gembok.kunci(u"x");
        b_memegang = true;
    });
    // Another name is free meanwhile.
    auto lain = std::async(std::launch::async, [&] { auto g = gembok.kunci(u"y"); });
    EXPECT_EQ(lain.wait_for(10s), std::future_status::ready);

    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(b_memegang.load());  // whatever the timing, B cannot hold "x" while A does
    a.reset();
    b.join();
    EXPECT_TRUE(b_memegang.load());
    EXPECT_EQ(gembok.jumlah_entri(), 0u);
}

TEST(GembokPerNamaTest, TabelKosongKembaliSetelahBanyakPemakai) {
    GembokPerNama gembok;
    int dalam = 0, paling_banyak = 0;
    std::vector<std::thread> utas;
    for (int t = 0; t < 6; ++t) {
        utas.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                auto g = gembok.kunci(t % 3 == 0 ? u"a" : u"b");
                if (t % 3 != 0) {  // "b" only: the counter is guarded by that name's lock
                    paling_banyak = std::max(paling_banyak, ++dalam);
                    --dalam;
                }
            }
        });
    }
    for (auto& u : utas) u.join();
    EXPECT_EQ(paling_banyak, 1);
    EXPECT_EQ(gembok.jumlah_entri(), 0u);
}

}  // namespace
}  // namespace pelanto
