/*
 * Replays scripted DevTools failures against CaraGambarCetak, and a table of sizes against
 * pratinjau_sesuai. A script starts on a new object that draws by DevTools. Only a failure that is
 * both a print's first call and a policy refusal gives coba_pratinjau and moves the way to
 * pratinjau, where it then stays. The steps of a script share one object, so their order matters.
 */
#include "inti/cara_gambar_cetak.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pelanto {
namespace {

// A start's DevTools failures in order (was each its print's first call, was it the policy's
// refusal), and what each must lead to, the way after it, and whether the log line comes then.
struct Langkah {
    bool pertama;
    bool ditolak;
    SaatDevtoolsGagal saat;
    JalanGambar jalan;
    bool catat;
};

struct Kasus {
    const char* nama;
    std::vector<Langkah> langkah;
};

TEST(CaraGambarCetak, OnlyThePolicysRefusalOfAPrintsFirstCallChangesTheWayForTheRestOfTheStart) {
    using S = SaatDevtoolsGagal;
    using J = JalanGambar;
    const Kasus kasus[] = {
        {"a later call failing is the print's own failure, refused or not",
         {{false, false, S::gagal, J::devtools, false}, {false, true, S::gagal, J::devtools, false}}},
        {"the first call refused: drawn again by preview, logged once",
         {{true, true, S::coba_pratinjau, J::pratinjau, true}}},
        {"the first call failing otherwise (the browser died mid-call) fails that print only",
         {{true, false, S::gagal, J::devtools, false}, {true, false, S::gagal, J::devtools, false}}},
        {"after the change nothing goes back, and nothing is retried twice",
         {{true, true, S::coba_pratinjau, J::pratinjau, true},
          {true, true, S::gagal, J::pratinjau, false},
          {false, false, S::gagal, J::pratinjau, false}}},
        {"a refusal after prints that drew by DevTools, or failed otherwise, still changes the way",
         {{false, false, S::gagal, J::devtools, false},
          {true, false, S::gagal, J::devtools, false},
          {true, true, S::coba_pratinjau, J::pratinjau, true}}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        // One object stands for one start: the way chosen in one step has to carry into the next,
        // but not into another case.
        CaraGambarCetak c;
        EXPECT_EQ(c.jalan(), J::devtools);
        EXPECT_FALSE(c.peristiwa_baru());
        for (const auto& l : k.langkah) {
            EXPECT_EQ(c.devtools_gagal(l.pertama, l.ditolak), l.saat);
            EXPECT_EQ(c.jalan(), l.jalan);
            // Read once per step, after the failure is reported. In the fourth case the first step
            // yields the line and the next two must yield none, although the way is still
            // pratinjau.
            const auto baris = c.peristiwa_baru();
            EXPECT_EQ(baris.has_value(), l.catat);
            if (baris) {
                EXPECT_NE(baris->find("CapturePreview"), std::string::npos);
            }
        }
    }
}

TEST(CaraGambarCetak, APreviewIsPrintedOnlyAtTheSizeTheViewWasSetTo) {
    struct {
        const char* nama;
        std::uint32_t lebar, tinggi, lebar_diminta, tinggi_diminta;
        bool sesuai;
    } const kasus[] = {
        {"as asked", 576, 1200, 576, 1200, true},
        {"a frame from before the resize: the small view", 576, 48, 576, 1200, false},
        {"one row short", 576, 1199, 576, 1200, false},
        {"taller than asked", 576, 1201, 576, 1200, false},
        {"another width", 384, 1200, 576, 1200, false},
        {"nothing asked", 0, 0, 0, 0, false},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        // Both sides must match exactly: 1199 rows against 1200 is already refused. A request of 0
        // by 0 is refused too, even though the sizes are equal.
        EXPECT_EQ(pratinjau_sesuai(k.lebar, k.tinggi, k.lebar_diminta, k.tinggi_diminta), k.sesuai);
    }
}

}  // namespace
}  // namespace pelanto
