/*
 * Feeds a gate, built for a known number of scripts, a series of success and failure reports and
 * checks the step returned for each. A gate decides once, opening on the last expected success or
 * failing on the first failure, and answers tunggu to whatever comes after.
 */
#include "inti/gerbang_skrip.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelanto {
namespace {

using L = GerbangSkrip::Langkah;

TEST(GerbangSkripTest, UrutanLaporan) {
    struct Kasus {
        const char* nama;
        std::size_t jumlah;
        std::vector<bool> laporan;
        std::vector<L> diharapkan;
    };
    const Kasus kasus[] = {
        {"both added: navigate once, after the second", 2, {true, true}, {L::tunggu, L::buka}},
        {"the first fails", 2, {false, true}, {L::gagal, L::tunggu}},
        {"the second fails", 2, {true, false}, {L::tunggu, L::gagal}},
        {"both fail: one failure", 2, {false, false}, {L::gagal, L::tunggu}},
        {"a stray report after opening", 2, {true, true, true}, {L::tunggu, L::buka, L::tunggu}},
        {"a late failure after opening changes nothing", 2, {true, true, false}, {L::tunggu, L::buka, L::tunggu}},
        {"one script", 1, {true}, {L::buka}},
    };
    for (const auto& c : kasus) {
        // Each case needs a fresh gate, because a decided one stays decided.
        GerbangSkrip g(c.jumlah);
        std::vector<L> langkah;
        for (bool b : c.laporan) langkah.push_back(g.selesai(b));
        EXPECT_EQ(langkah, c.diharapkan) << c.nama;
    }
}

}  // namespace
}  // namespace pelanto
