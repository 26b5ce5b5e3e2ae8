/*
 * Checks the bookkeeping that spares a print the set-up calls its view already has. Each case
 * replays a sequence of prints on one tracker: it asks for the calls, compares them, then reports
 * success or failure, which decides what the next print must ask for.
 */
#include "inti/siapan_tampilan_cetak.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelanto {
namespace {

using P = PanggilanSiapan;

// One print of a start: its layout, whether its set-up calls succeeded (or the view was
// forgotten after them), and the calls it must ask for before its document.
struct Cetak {
    TataCetak tata;
    // False may follow an empty call list too: the view can be lost when nothing was asked.
    bool berhasil;
    std::vector<P> panggilan;
};

struct Kasus {
    const char* nama;
    std::vector<Cetak> cetak;
};

TEST(SiapanTampilanCetak, APrintAsksOnlyForTheLayoutTheViewDoesNotHaveYet) {
    // The widths come to about 272.1 and 181.4; driver stays default-constructed, a layout without
    // a width.
    const TataCetak l80 = 576 / (8 * 25.4 / 96), l58 = 384 / (8 * 25.4 / 96), driver;
    const Kasus kasus[] = {
        {"a new view is set up in full, then kept for prints of the same width",
         {{l80, true, {P::atur_metrik, P::sembunyikan_gulir}}, {l80, true, {}}, {l80, true, {}}}},
        {"another width is asked for again; the scrollbars stay hidden",
         {{l80, true, {P::atur_metrik, P::sembunyikan_gulir}}, {l58, true, {P::atur_metrik}}, {l80, true, {P::atur_metrik}}}},
        {"a driver print clears the drawing's width once; the drawing after it sets it again",
         {{l80, true, {P::atur_metrik, P::sembunyikan_gulir}},
          {driver, true, {P::hapus_metrik}},
          {driver, true, {}},
          {l80, true, {P::atur_metrik}}}},
        {"a driver print on a new view clears whatever the view might have",
         {{driver, true, {P::hapus_metrik}}, {l80, true, {P::atur_metrik, P::sembunyikan_gulir}}}},
        {"a failure forgets everything: the next print asks for all of it",
         {{l80, true, {P::atur_metrik, P::sembunyikan_gulir}},
          {l80, false, {}},
          {l80, true, {P::atur_metrik, P::sembunyikan_gulir}},
          {driver, false, {P::hapus_metrik}},
          {driver, true, {P::hapus_metrik}}}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        // Fresh for each case but shared by its prints, so the rows of a case depend on their
        // order.
        SiapanTampilanCetak s;
        for (const auto& c : k.cetak) {
            // Vectors compare in order, so atur_metrik must come before sembunyikan_gulir.
            EXPECT_EQ(s.panggilan(c.tata), c.panggilan);
            if (c.berhasil)
                s.terpasang(c.tata);
            else
                s.lupakan();
        }
    }
}

}  // namespace
}  // namespace pelanto
