#include "inti/dokumen_cetak.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pelanto {
namespace {

using L = LangkahDokumen;

// What the print view reports, in order, and what the print does with each report; the last
// step is the load bound.
struct Kasus {
    const char* nama;
    std::vector<std::function<L(DokumenCetak&)>> laporan;
    std::vector<L> harapan;
};

auto mulai(std::uint64_t id) {
    return [id](DokumenCetak& d) { d.dimulai(id); return L::abaikan; };
}
auto tampil(std::uint64_t id) {
    return [id](DokumenCetak& d) { d.tampil(id); return L::abaikan; };
}
auto selesai(std::uint64_t id, bool berhasil) {
    return [id, berhasil](DokumenCetak& d) { return d.selesai(id, berhasil); };
}
auto habis() {
    return [](DokumenCetak& d) { return d.waktu_habis(); };
}

TEST(DokumenCetakTest, HanyaNavigasiCetakIniYangMemajukan) {
    const Kasus kasus[] = {
        {"its own completion", {mulai(7), tampil(7), selesai(7, true)}, {L::abaikan, L::abaikan, L::ukur}},
        // The print before's document, drawn at its bound, completes while this one loads:
        // unsuccessful (replaced) or, late, successful. Neither is this print's.
        {"an earlier print's completion while loading",
         {mulai(8), selesai(7, false), selesai(7, true), tampil(8), selesai(8, true)},
         {L::abaikan, L::abaikan, L::abaikan, L::abaikan, L::ukur}},
        // A completion that comes before its navigation was ever said to start is not known.
        {"a completion before the start", {selesai(9, true), mulai(9), selesai(9, true)}, {L::abaikan, L::abaikan, L::ukur}},
        {"its own completion twice", {mulai(3), tampil(3), selesai(3, true), selesai(3, true)},
         {L::abaikan, L::abaikan, L::ukur, L::abaikan}},
        // Only the first start after handing over is the document's: a later one is the
        // blank page's or the receipt's own.
        {"a second start", {mulai(4), mulai(5), selesai(5, true), selesai(4, true)},
         {L::abaikan, L::abaikan, L::abaikan, L::ukur}},
        {"its own navigation failed or was replaced", {mulai(2), tampil(2), selesai(2, false)},
         {L::abaikan, L::abaikan, L::gagal}},
        // At the load bound: drawn only if this print's document is shown.
        {"shown, a picture never came", {mulai(2), tampil(2), habis()}, {L::abaikan, L::abaikan, L::ukur}},
        {"the print before still shown", {mulai(2), tampil(1), habis()}, {L::abaikan, L::abaikan, L::gagal}},
        {"never started", {habis()}, {L::gagal}},
        {"started, never shown", {mulai(2), habis()}, {L::abaikan, L::gagal}},
        {"completed already", {mulai(2), selesai(2, true), habis()}, {L::abaikan, L::ukur, L::abaikan}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        DokumenCetak d;
        d.serahkan();
        ASSERT_EQ(k.laporan.size(), k.harapan.size());
        for (std::size_t i = 0; i < k.laporan.size(); ++i) EXPECT_EQ(k.laporan[i](d), k.harapan[i]) << "report " << i;
    }
}

TEST(DokumenCetakTest, DokumenBaruMelupakanYangLama) {
    DokumenCetak d;
    // Nothing handed over: a start is nobody's.
    d.dimulai(1);
    EXPECT_EQ(d.selesai(1, true), L::abaikan);
    d.serahkan();
    d.dimulai(2);
    d.tampil(2);
    EXPECT_EQ(d.waktu_habis(), L::ukur);
    // The next print: the last one's navigation counts for nothing.
    d.serahkan();
    d.tampil(2);
    EXPECT_EQ(d.selesai(2, true), L::abaikan);
    EXPECT_EQ(d.waktu_habis(), L::gagal);
    d.lepas();
    d.dimulai(3);
    EXPECT_EQ(d.selesai(3, true), L::abaikan);
}

}  // namespace
}  // namespace pelanto
