#include "inti/skrip_halaman.h"

#include <gtest/gtest.h>

#include "inti/teks_tertanam.h"

namespace pelanto {
namespace {

TEST(SkripAwalTest, UrutanDanPengganti) {
    const auto& k = konfigurasi();
    const std::string kunci = "0123456789abcdef0123456789abcdef";
    const auto skrip = skrip_awal_dokumen(k, kunci);
    ASSERT_EQ(skrip.size(), 2u);
    // First the page side of the bridge, which the page bridge script calls into.
    EXPECT_EQ(skrip[0], ganti_semua(std::string(teks_jembatan_halaman()), "__KUNCI_JEMBATAN__", kunci));
    EXPECT_NE(skrip[0].find(kunci), std::string::npos);
    EXPECT_EQ(skrip[0].find("__KUNCI_JEMBATAN__"), std::string::npos);
    // Then the page bridge script, with the version in the one place it names.
    EXPECT_EQ(skrip[1], ganti_semua(std::string(teks_perangkat()), "__VERSI__", "0.1.3"));
    EXPECT_EQ(skrip[1].find("__VERSI__"), std::string::npos);
    EXPECT_NE(skrip[1].find("0.1.3"), std::string::npos);
    EXPECT_EQ(skrip[1].find(kunci), std::string::npos) << "only the page side holds the key";
}

TEST(SkripAwalTest, AgenPengguna) {
    EXPECT_EQ(agen_pengguna(konfigurasi()),
              "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
              "Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0 PelantoKasir/0.1.3 (windows) "
              "PelantoVuzoz/0.1.3 (Windows)");
}

}  // namespace
}  // namespace pelanto
