/*
 * Rules out repeats, Alt and Shift first, so that Ctrl alone decides for either key.
 */
#include "inti/tombol_muat_ulang.h"

namespace pelanto {

bool tombol_muat_ulang(const TekanTombol& t) noexcept {
    if (t.berulang || t.alt || t.shift) return false;
    if (t.kunci_virtual == KUNCI_VIRTUAL_F5) return !t.ctrl;
    if (t.kunci_virtual == KUNCI_VIRTUAL_R) return t.ctrl;
    return false;
}

}  // namespace pelanto
