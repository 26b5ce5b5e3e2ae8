/*
 * Checks how one feature is added to the --disable-features switch in a browser argument string.
 * dengan_fitur_mati writes the new string and fitur_mati reads one, and both must agree that the
 * last such switch is the list that counts. The first test feeds the writer's result back to the
 * reader; the second gives the reader strings of its own.
 */
#include "inti/argumen_peramban.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

TEST(ArgumenPerambanTest, FiturMasukKeDaftarYangDibaca) {
    struct Kasus {
        const char* argumen;
        const char* hasil;
    };
    // An empty string gains no leading space, and an empty list gains no leading comma.
    const Kasus kasus[] = {
        {"", "--disable-features=CalculateNativeWinOcclusion"},
        {"--lang=id", "--lang=id --disable-features=CalculateNativeWinOcclusion"},
        // Chromium reads only the last: the feature joins that one.
        {"--disable-features=A", "--disable-features=A,CalculateNativeWinOcclusion"},
        {"--disable-features=A --x --disable-features=B,C --y",
         "--disable-features=A --x --disable-features=B,C,CalculateNativeWinOcclusion --y"},
        {"--disable-features=", "--disable-features=CalculateNativeWinOcclusion"},
        // Already there: unchanged, a field trial's suffix included.
        {"--disable-features=A,CalculateNativeWinOcclusion", "--disable-features=A,CalculateNativeWinOcclusion"},
        {"--disable-features=CalculateNativeWinOcclusion<Studi", "--disable-features=CalculateNativeWinOcclusion<Studi"},
        // Not a switch of its own, nor a look-alike feature.
        {"--x--disable-features=A", "--x--disable-features=A --disable-features=CalculateNativeWinOcclusion"},
        {"--disable-features=CalculateNativeWinOcclusionX",
         "--disable-features=CalculateNativeWinOcclusionX,CalculateNativeWinOcclusion"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.argumen);
        const std::string hasil = dengan_fitur_mati(k.argumen, FITUR_OKLUSI);
        EXPECT_EQ(hasil, k.hasil);
        // Holds for the strings left unchanged too: a name followed by < must count as present.
        EXPECT_TRUE(fitur_mati(hasil, FITUR_OKLUSI));
    }
}

TEST(ArgumenPerambanTest, HanyaDaftarTerakhirYangDibaca) {
    EXPECT_FALSE(fitur_mati("", FITUR_OKLUSI));
    // The feature stands in the earlier list only, which the later switch replaces.
    EXPECT_FALSE(fitur_mati("--disable-features=CalculateNativeWinOcclusion --disable-features=A", FITUR_OKLUSI));
    EXPECT_TRUE(fitur_mati("--disable-features=A --disable-features=B,CalculateNativeWinOcclusion", FITUR_OKLUSI));
    EXPECT_FALSE(fitur_mati("--enable-features=CalculateNativeWinOcclusion", FITUR_OKLUSI));
}

}  // namespace
}  // namespace pelanto
