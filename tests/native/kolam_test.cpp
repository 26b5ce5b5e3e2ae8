/*
 * Runs two thread pools on real threads, watching jobs through promises and atomic counters. The
 * KolamBlokir tests cover growth to a bound, queueing beyond it, idle retirement and survival of a
 * throwing job. The KolamKerja test needs the pool's destructor to finish queued jobs before the
 * count is read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "inti/kolam_blokir.h"
#include "inti/kolam_kerja.h"

namespace pelanto {
namespace {

using namespace std::chrono_literals;

TEST(KolamBlokirTest, TumbuhSampaiBatasLaluAntre) {
    KolamBlokir kolam(3, 50ms);
    std::promise<void> lepas;
    std::shared_future<void> tunggu = lepas.get_future().share();
    std::atomic<int> berjalan{0}, selesai{0};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(kolam.kirim([&, tunggu] {
            ++berjalan;
            tunggu.wait();
            ++selesai;
        }));
    while (berjalan < 3) std::this_thread::sleep_for(1ms);
    // Gives a fourth job time to start; without the pause the count could read 3 just before
    // passing it.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(berjalan.load(), 3);  // the bound holds; two jobs wait in line
    EXPECT_EQ(kolam.jumlah_utas(), 3u);
    lepas.set_value();
    while (selesai < 5) std::this_thread::sleep_for(1ms);
    // Idle threads retire.
    for (int i = 0; i < 500 && kolam.jumlah_utas() > 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(kolam.jumlah_utas(), 0u);
    // And the pool grows again on demand.
    std::promise<void> jalan;
    ASSERT_TRUE(kolam.kirim([&] { jalan.set_value(); }));
    EXPECT_EQ(jalan.get_future().wait_for(5s), std::future_status::ready);
}

TEST(KolamBlokirTest, TugasYangMelemparTidakMenghentikanKolam) {
    KolamBlokir kolam(1, 1s);
    // The destructor fulfils the promise, so the wait below succeeds only once the pool has
    // destroyed the closure owning this object.
    struct Saksi {
        std::promise<void>* dilepas;
        ~Saksi() { dilepas->set_value(); }
    };
    std::promise<void> dilepas;
    std::unique_ptr<Saksi> saksi(new Saksi{&dilepas});
    ASSERT_TRUE(kolam.kirim([s = std::move(saksi)] { throw 1; }));
    EXPECT_EQ(dilepas.get_future().wait_for(5s), std::future_status::ready);  // what it owned is released
    std::promise<int> nilai;
    // With a bound of 1, this runs only if the throw did not use up the single slot.
    ASSERT_TRUE(kolam.kirim([&] { nilai.set_value(7); }));
    EXPECT_EQ(nilai.get_future().get(), 7);
}

TEST(KolamKerjaTest, MenjalankanSemuaLaluBerhenti) {
    std::atomic<int> n{0};
    {
        KolamKerja kolam(2);
        for (int i = 0; i < 100; ++i) kolam.kirim([&] { ++n; });
        kolam.kirim([] { throw 1; });
    }
    EXPECT_EQ(n.load(), 100);
}

}  // namespace
}  // namespace pelanto
