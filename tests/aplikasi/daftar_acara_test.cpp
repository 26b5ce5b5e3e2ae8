/*
 * Checks that DaftarAcara runs its stored release functions in reverse order of adding and no more
 * than once, whether lepas_semua or the destructor triggers it.
 */
#include "windows/aplikasi/daftar_acara.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelanto {
namespace {

TEST(DaftarAcaraTest, DilepasTerbalikSekali) {
    std::vector<std::string> urutan;
    {
        DaftarAcara acara;
        acara.tambah([&] { urutan.push_back("filter"); });
        acara.tambah([&] { urutan.push_back("navigasi"); });
        acara.tambah([&] { urutan.push_back("pesan"); });
        EXPECT_EQ(acara.jumlah(), 3u);
        acara.lepas_semua();
        EXPECT_EQ(acara.jumlah(), 0u);
        acara.lepas_semua();  // nothing twice
    }  // nor again when the owner goes
    // Compared after the scope ends, so a second release by the destructor would show as extra
    // entries.
    EXPECT_EQ(urutan, (std::vector<std::string>{"pesan", "navigasi", "filter"}));
}

TEST(DaftarAcaraTest, PemilikPergi) {
    std::vector<int> urutan;
    {
        DaftarAcara acara;
        // i is captured by value, so each entry records its own number.
        for (int i = 0; i < 4; ++i) acara.tambah([&urutan, i] { urutan.push_back(i); });
        acara.tambah({});  // an empty entry is skipped, not called
    }
    EXPECT_EQ(urutan, (std::vector<int>{3, 2, 1, 0}));
}

}  // namespace
}  // namespace pelanto
