/*
 * Checks by asking the system about raw handle values that move assignment closes the old handle
 * and takes the new one, and that an empty file holder reads as false.
 */
#include "windows/pegangan.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

bool masih_terbuka(HANDLE h) {
    DWORD bendera = 0;
    // The call fails for a handle value that is no longer open.
    return GetHandleInformation(h, &bendera) != FALSE;
}

TEST(PeganganTest, PemindahanMelepasYangLama) {
    HANDLE a = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE b = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(a && b);
    {
        PeganganHandle pa(a);
        PeganganHandle pb(b);
        pa = std::move(pb);  // `a` is released here, `b` moves over
        EXPECT_FALSE(masih_terbuka(a));
        EXPECT_TRUE(masih_terbuka(b));
        EXPECT_EQ(pa.get(), b);
        EXPECT_FALSE(pb);
    }
    EXPECT_FALSE(masih_terbuka(b));

    PeganganBerkas kosong;
    EXPECT_EQ(kosong.get(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(kosong);
}

}  // namespace
}  // namespace pelanto
