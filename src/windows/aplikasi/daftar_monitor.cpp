/*
 * Gathers the monitor rectangles through an enumeration callback that fills the caller's vector,
 * and gives nothing when the enumeration fails.
 */
#include "windows/aplikasi/daftar_monitor.h"

#include <windows.h>

namespace pelanto {
namespace {

BOOL CALLBACK kumpulkan_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM l) {
    auto* daftar = reinterpret_cast<std::vector<Persegi>*>(l);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose details cannot be read is left out, and the enumeration goes on.
    if (GetMonitorInfoW(monitor, &info)) {
        try {
            daftar->push_back({info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom});
        } catch (...) {
            // An exception must not cross Windows' own frames; stopping here makes
            // EnumDisplayMonitors fail, so a half-filled list is dropped.
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

std::optional<std::vector<Persegi>> daftar_monitor() noexcept {
    try {
        std::vector<Persegi> monitor;
        if (!EnumDisplayMonitors(nullptr, nullptr, &kumpulkan_monitor, reinterpret_cast<LPARAM>(&monitor)))
            return std::nullopt;
        return monitor;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace pelanto
