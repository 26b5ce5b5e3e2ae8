#pragma once
// The keys that reload the page in the main window, whose other browser keys stay off: F5
// alone, and Ctrl+R alone. A key held down reloads once, not once per repeat; with Shift,
// Alt or another Ctrl combination the key is no reload (the browser's hard reload and its
// other shortcuts stay off).

#include <cstdint>

namespace pelanto {

// Windows' virtual-key codes of the two keys.
inline constexpr std::uint32_t KUNCI_VIRTUAL_F5 = 0x74;
inline constexpr std::uint32_t KUNCI_VIRTUAL_R = 0x52;

struct TekanTombol {
    std::uint32_t kunci_virtual = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool berulang = false;  // the key was already down: a repeat of a held key
};

bool tombol_muat_ulang(const TekanTombol& tekan) noexcept;

}  // namespace pelanto
