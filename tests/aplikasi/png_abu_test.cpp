/*
 * Checks that urai_png_abu turns PNG bytes into a grey picture of the requested width and refuses
 * input it cannot use. Both tests feed it the one embedded picture, whole or cut short. The
 * fixture opens COM on the test's thread before each test and closes it afterwards, so the
 * decoding runs inside an initialised apartment.
 */
#include "windows/aplikasi/png_abu.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <vector>

namespace pelanto {
namespace {

// 3 × 2 RGBA: black, white, red; then black fully transparent, black half transparent, grey 100.
const std::vector<std::uint8_t> PNG_3X2 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00, 0x00, 0x00,
    0x18, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x60, 0xf8, 0x0f, 0x06, 0x40, 0x9a, 0x01, 0x0a,
    0x1a, 0x52, 0x52, 0x52, 0xfe, 0x03, 0x00, 0x89, 0x9a, 0x09, 0xa5, 0x0a, 0x5c, 0x54, 0xd7, 0x00, 0x00, 0x00,
    0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class PngAbuTest : public testing::Test {
protected:
    // S_FALSE, meaning COM was already open on this thread, also passes SUCCEEDED and also has to
    // be paired with a CoUninitialize.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(PngAbuTest, AbuDiAtasPutihSelebarYangDiminta) {
    struct Kasus {
        std::uint32_t lebar;
        std::vector<std::uint8_t> titik;
    };
    // Luma in integers; transparency laid over white; narrower pictures padded white on the
    // right, wider ones cut at the right.
    const Kasus kasus[] = {
        {3, {0, 255, 76, 255, 127, 100}},
        {5, {0, 255, 76, 255, 255, 255, 127, 100, 255, 255}},
        {2, {0, 255, 255, 127}},
    };
    // Width 2 drops 76 and 100, the third pixel of each row; the height stays 2 throughout.
    for (const auto& c : kasus) {
        const auto g = urai_png_abu(PNG_3X2, c.lebar);
        ASSERT_TRUE(g) << c.lebar;
        EXPECT_EQ(g->lebar, c.lebar);
        EXPECT_EQ(g->tinggi, 2u);
        EXPECT_EQ(g->titik, c.titik) << c.lebar;
    }
}

TEST_F(PngAbuTest, BukanGambarDitolak) {
    // 40 bytes keep the whole signature, so this is a PNG that breaks off, not a foreign format.
    std::vector<std::uint8_t> terpotong(PNG_3X2.begin(), PNG_3X2.begin() + 40);
    EXPECT_FALSE(urai_png_abu({}, 3));
    EXPECT_FALSE(urai_png_abu(terpotong, 3));
    EXPECT_FALSE(urai_png_abu({'G', 'I', 'F', '8'}, 3));
    EXPECT_FALSE(urai_png_abu(PNG_3X2, 0));
}

}  // namespace
}  // namespace pelanto
