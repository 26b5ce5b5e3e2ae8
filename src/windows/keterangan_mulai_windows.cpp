#include "windows/keterangan_mulai_windows.h"

#include <windows.h>

#include <shellscalingapi.h>

#include <string>

namespace pelanto {
namespace {

// "10.0.19045". RtlGetVersion, unlike GetVersionExW, does not answer an older version to a
// program whose manifest names no Windows 10; it is looked up at run time because MinGW-w64
// declares it only in the driver headers.
std::string versi_windows() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) return {};
    const auto fn = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof v;
    if (fn == nullptr || fn(&v) != 0) return {};
    return std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion) + "." +
           std::to_string(v.dwBuildNumber);
}

}  // namespace

KeteranganMulai keterangan_mulai_windows(std::string_view program, std::string_view versi) {
    KeteranganMulai k;
    k.program = program;
    k.versi = versi;
    k.windows = versi_windows();
    const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
        k.lebar_monitor = info.rcMonitor.right - info.rcMonitor.left;
        k.tinggi_monitor = info.rcMonitor.bottom - info.rcMonitor.top;
    }
    UINT dpi_x = 0, dpi_y = 0;
    if (monitor != nullptr && SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) && dpi_x > 0)
        k.skala_persen = static_cast<int>((dpi_x * 100 + USER_DEFAULT_SCREEN_DPI / 2) / USER_DEFAULT_SCREEN_DPI);
    return k;
}

}  // namespace pelanto
