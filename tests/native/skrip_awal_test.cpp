#include "inti/skrip_halaman.h"

#include <gtest/gtest.h>

#include "inti/teks_tertanam.h"

namespace pelanto {
namespace {

// Each script is its embedded text with one line changed: the placeholder's line becomes the
// literal line below, and nothing else differs.
void satu_baris_diganti(const std::string& skrip, std::string_view asli, std::string_view baris_asli,
                        std::string_view baris_baru) {
    const auto di = skrip.find(baris_baru);
    ASSERT_NE(di, std::string::npos) << baris_baru;
    std::string kembali = skrip;
    kembali.replace(di, baris_baru.size(), baris_asli);
    EXPECT_EQ(kembali, asli);
}

TEST(SkripAwalTest, UrutanDanPengganti) {
    const auto skrip = skrip_awal_dokumen(konfigurasi(), "0123456789abcdef0123456789abcdef");
    ASSERT_EQ(skrip.size(), 2u);
    // First the page side of the bridge, which the page bridge script calls into.
    satu_baris_diganti(skrip[0], teks_jembatan_halaman(), "  var kunci = '__KUNCI_JEMBATAN__';\n",
                       "  var kunci = '0123456789abcdef0123456789abcdef';\n");
    // Then the page bridge script, with the version in the one place it names.
    satu_baris_diganti(skrip[1], teks_perangkat(), "    versi: '__VERSI__',\n", "    versi: '0.1.3',\n");
    EXPECT_EQ(skrip[1].find("0123456789abcdef"), std::string::npos) << "only the page side holds the key";
}

TEST(SkripAwalTest, AgenPengguna) {
    EXPECT_EQ(agen_pengguna(konfigurasi()),
              "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
              "Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0 PelantoKasir/0.1.3 (windows) "
              "PelantoVuzoz/0.1.3 (Windows)");
}

}  // namespace
}  // namespace pelanto
