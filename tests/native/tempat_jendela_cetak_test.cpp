/*
 * Checks that tempat_jendela_cetak puts a window of a given size outside every monitor. Each case
 * compares the exact rectangle, then tests it for overlap with each monitor, which holds
 * independently of the numbers in the table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "inti/tempat_jendela_cetak.h"

namespace pelanto {
namespace {

// Strict comparisons: rectangles that only share an edge do not overlap.
bool bersinggungan(const Persegi& a, const Persegi& b) {
    return a.kiri < b.kanan && b.kiri < a.kanan && a.atas < b.bawah && b.atas < a.bawah;
}

TEST(TempatJendelaCetakTest, DiLuarSetiapMonitor) {
    const Ukuran ukuran{400, 600};
    const Persegi utama{0, 0, 1920, 1080};
    struct Kasus {
        const char* nama;
        std::vector<Persegi> monitor;
        Persegi diharapkan;
    };
    // The corner lies 100 past the largest right and bottom edges, each taken on its own: in the L
    // shape 3840 and 2160 come from different monitors and give 3940, 2260.
    const Kasus kasus[] = {
        {"satu monitor", {utama}, {2020, 1180, 2420, 1780}},
        {"monitor dicolok di kanan", {utama, {1920, 0, 3200, 1024}}, {3300, 1180, 3700, 1780}},
        {"monitor dicolok di bawah", {utama, {0, 1080, 1920, 2160}}, {2020, 2260, 2420, 2860}},
        {"di kanan lebih tinggi dari yang utama", {utama, {1920, -200, 3200, 1400}}, {3300, 1500, 3700, 2100}},
        {"bentuk L: kanan atas dan kiri bawah", {{1920, 0, 3840, 1080}, {0, 1080, 1920, 2160}}, {3940, 2260, 4340, 2860}},
        {"di kiri dan di atas yang utama", {utama, {-1280, 0, 0, 1024}, {0, -768, 1024, 0}}, {2020, 1180, 2420, 1780}},
        {"hanya koordinat negatif", {{-1920, -1080, 0, 0}}, {100, 100, 500, 700}},
        {"satu monitor dilaporkan dua kali", {utama, utama}, {2020, 1180, 2420, 1780}},
        {"tanpa monitor", {}, {100, 100, 500, 700}},
    };
    for (const auto& k : kasus) {
        const Persegi tempat = tempat_jendela_cetak(k.monitor, ukuran);
        EXPECT_EQ(tempat, k.diharapkan) << k.nama;
        for (const Persegi& m : k.monitor) EXPECT_FALSE(bersinggungan(tempat, m)) << k.nama;
    }
}

}  // namespace
}  // namespace pelanto
