/*
 * Pins which key presses count as a reload: F5 with no modifier, and Ctrl+R with no other
 * modifier, both on the first press and not on its repeats. The remaining rows add a modifier, a
 * repeat or another key, and must be refused.
 */
#include "inti/tombol_muat_ulang.h"

#include <gtest/gtest.h>

namespace pelanto {
namespace {

TEST(TombolMuatUlangTest, HanyaF5DanCtrlR) {
    struct Kasus {
        const char* nama;
        // A row names only what it sets; the modifiers and berulang it leaves out are expected to
        // be false.
        TekanTombol tekan;
        bool muat_ulang;
    };
    // F4 and F6 are the codes on either side of F5, so a comparison that is off by one fails here.
    constexpr std::uint32_t F4 = 0x73, F6 = 0x75, P = 0x50, T = 0x54, BROWSER_REFRESH = 0xA8;
    const Kasus kasus[] = {
        {"F5", {.kunci_virtual = KUNCI_VIRTUAL_F5}, true},
        {"Ctrl+R", {.kunci_virtual = KUNCI_VIRTUAL_R, .ctrl = true}, true},
        {"R alone is typing", {.kunci_virtual = KUNCI_VIRTUAL_R}, false},
        {"F5 held down: its repeats", {.kunci_virtual = KUNCI_VIRTUAL_F5, .berulang = true}, false},
        {"Ctrl+R held down", {.kunci_virtual = KUNCI_VIRTUAL_R, .ctrl = true, .berulang = true}, false},
        {"Ctrl+F5, the hard reload", {.kunci_virtual = KUNCI_VIRTUAL_F5, .ctrl = true}, false},
        {"Shift+F5", {.kunci_virtual = KUNCI_VIRTUAL_F5, .shift = true}, false},
        {"Ctrl+Shift+R", {.kunci_virtual = KUNCI_VIRTUAL_R, .ctrl = true, .shift = true}, false},
        {"Alt+F5", {.kunci_virtual = KUNCI_VIRTUAL_F5, .alt = true}, false},
        {"Ctrl+Alt+R (AltGr+R on some layouts)", {.kunci_virtual = KUNCI_VIRTUAL_R, .ctrl = true, .alt = true}, false},
        {"F4 and F6 beside it", {.kunci_virtual = F4}, false},
        {"F6", {.kunci_virtual = F6}, false},
        {"Ctrl+P, print", {.kunci_virtual = P, .ctrl = true}, false},
        {"Ctrl+T", {.kunci_virtual = T, .ctrl = true}, false},
        {"the keyboard's own refresh key", {.kunci_virtual = BROWSER_REFRESH}, false},
    };
    for (const auto& k : kasus) EXPECT_EQ(tombol_muat_ulang(k.tekan), k.muat_ulang) << k.nama;
}

}  // namespace
}  // namespace pelanto
