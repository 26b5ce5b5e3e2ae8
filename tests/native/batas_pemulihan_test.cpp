/*
 * Feeds lists of failure times in milliseconds to BatasPemulihan and checks, failure by failure,
 * whether recovery is still allowed. A third failure less than 60 seconds after the first is
 * refused; at exactly 60 seconds it is allowed again.
 */
#include "inti/batas_pemulihan.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelanto {
namespace {

TEST(BatasPemulihanTest, KetigaDalamSemenitMenyerah) {
    struct Kasus {
        const char* nama;
        std::vector<std::uint64_t> waktu;  // failures, in ms
        std::vector<bool> diharapkan;      // recover from each?
    };
    const Kasus kasus[] = {
        {"three within a minute", {1000, 2000, 3000}, {true, true, false}},
        {"the third just inside the minute", {0, 30'000, 59'999}, {true, true, false}},
        {"the first has left the minute", {0, 30'000, 60'000}, {true, true, true}},
        {"failures spread out never give up", {0, 40'000, 80'000, 120'000, 160'000}, {true, true, true, true, true}},
        {"a burst after a quiet spell", {0, 100'000, 100'500, 101'000}, {true, true, true, false}},
    };
    for (const auto& k : kasus) {
        // A new object per case, since the answer of boleh_pulih depends on the earlier calls made
        // on the same one.
        BatasPemulihan batas;
        for (std::size_t i = 0; i < k.waktu.size(); ++i)
            EXPECT_EQ(batas.boleh_pulih(k.waktu[i]), k.diharapkan[i]) << k.nama << ", failure " << i + 1;
    }
}

}  // namespace
}  // namespace pelanto
