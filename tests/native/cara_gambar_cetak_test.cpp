#include "inti/cara_gambar_cetak.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelanto {
namespace {

// A start's DevTools failures in order (was each its print's first call), and what each
// must lead to, the way after it, and whether the log line comes then.
struct Langkah {
    bool pertama;
    SaatDevtoolsGagal saat;
    JalanGambar jalan;
    bool catat;
};

struct Kasus {
    const char* nama;
    std::vector<Langkah> langkah;
};

TEST(CaraGambarCetak, TheFirstCallOfAPrintRefusedChangesTheWayForTheRestOfTheStart) {
    using S = SaatDevtoolsGagal;
    using J = JalanGambar;
    const Kasus kasus[] = {
        {"a later call failing is the print's own failure",
         {{false, S::gagal, J::devtools, false}, {false, S::gagal, J::devtools, false}}},
        {"the first call refused: drawn again by preview, logged once",
         {{true, S::coba_pratinjau, J::pratinjau, true}}},
        {"after the change nothing goes back, and nothing is retried twice",
         {{true, S::coba_pratinjau, J::pratinjau, true},
          {true, S::gagal, J::pratinjau, false},
          {false, S::gagal, J::pratinjau, false}}},
        {"a refusal after prints that drew by DevTools still changes the way",
         {{false, S::gagal, J::devtools, false}, {true, S::coba_pratinjau, J::pratinjau, true}}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        CaraGambarCetak c;
        EXPECT_EQ(c.jalan(), J::devtools);
        EXPECT_FALSE(c.peristiwa_baru());
        for (const auto& l : k.langkah) {
            EXPECT_EQ(c.devtools_gagal(l.pertama), l.saat);
            EXPECT_EQ(c.jalan(), l.jalan);
            const auto baris = c.peristiwa_baru();
            EXPECT_EQ(baris.has_value(), l.catat);
            if (baris) {
                EXPECT_NE(baris->find("CapturePreview"), std::string::npos);
            }
        }
    }
}

}  // namespace
}  // namespace pelanto
