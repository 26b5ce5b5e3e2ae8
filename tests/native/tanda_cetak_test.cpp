/*
 * Pins the text line that TandaCetak builds from time marks: a stage lasts from the mark before it
 * to its own, whatever order the marks were made in, and a reported wait is split off from
 * measuring.
 */
#include "inti/tanda_cetak.h"

#include <gtest/gtest.h>

#include <chrono>

namespace pelanto {
namespace {

using namespace std::chrono_literals;
using T = TahapTanda;

TEST(TandaCetak, EachStageFromTheMarkBeforeItTheWaitTakenOutOfMeasuring) {
    const TandaCetak::Jam::time_point t0{};
    struct Kasus {
        const char* nama;
        double tunggu;  // < 0: not told
        const char* baris;
    };
    // Measuring runs from 12 to 17 ms: a wait of 4 leaves ukur=1.00, one of 9 is cut to 5 and
    // leaves 0.00. The total stays 17.50.
    const Kasus kasus[] = {
        {"the wait told", 4.0, "tanda cetak: mulai=2.00 muat=10.00 tunggu=4.00 ukur=1.00 spooler=0.50 jumlah=17.50"},
        {"no wait told: measuring whole", -1, "tanda cetak: mulai=2.00 muat=10.00 ukur=5.00 spooler=0.50 jumlah=17.50"},
        {"a wait longer than the stage (another clock) is bounded by it", 9.0,
         "tanda cetak: mulai=2.00 muat=10.00 tunggu=5.00 ukur=0.00 spooler=0.50 jumlah=17.50"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        TandaCetak t;
        // Marked out of order, and some stages never (the other way of drawing, a failure).
        t.tandai(T::muat, t0 + 12ms);
        t.tandai(T::dipanggil, t0);
        t.tandai(T::mulai, t0 + 2ms);
        t.tandai(T::ukur, t0 + 17ms);
        t.tandai(T::spooler, t0 + 17500us);
        if (k.tunggu >= 0) t.tunggu_ms(k.tunggu);
        EXPECT_EQ(t.baris(), k.baris);
    }
    // With no marks, only the prefix remains.
    EXPECT_EQ(TandaCetak().baris(), "tanda cetak:");
}

}  // namespace
}  // namespace pelanto
