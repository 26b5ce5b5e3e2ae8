#pragma once
// The window that holds the print view: a tool window owned by the main window, shown but
// placed off every monitor, never activated, not in the taskbar or Alt+Tab. It is shown
// because WebView2 draws nothing for a hidden view: CapturePreview never completes with
// IsVisible false, a parent without WS_VISIBLE or an HWND_MESSAGE parent
// (https://github.com/MicrosoftEdge/WebView2Feedback/issues/579, whose workaround is this
// off-screen window); Page.captureScreenshot answered only while the view was visible
// (https://github.com/MicrosoftEdge/WebView2Feedback/issues/529); printing from a view with
// IsVisible false failed (https://github.com/MicrosoftEdge/WebView2Feedback/issues/1485 and
// /issues/3266); a view made in a window never shown stayed blank
// (https://github.com/MicrosoftEdge/WebView2Feedback/issues/1077).
// It also carries the print's one timer. UI thread only.

#include <windows.h>

#include <functional>

#include "windows/aplikasi/pegangan_aplikasi.h"

namespace pelanto {

class JendelaCetak {
public:
    // `waktu_habis` runs on the UI thread when an armed timer fires.
    JendelaCetak(HINSTANCE instans, HWND pemilik, std::function<void()> waktu_habis);
    JendelaCetak(const JendelaCetak&) = delete;
    JendelaCetak& operator=(const JendelaCetak&) = delete;
    ~JendelaCetak();

    // Null when the window could not be made.
    HWND hwnd() const noexcept { return hwnd_.get(); }
    // The timer fires once, `tunda_ms` from now, replacing one armed before; false when it
    // cannot be set.
    bool pasang_pewaktu(unsigned tunda_ms) noexcept;
    void batalkan_pewaktu() noexcept;

private:
    static LRESULT CALLBACK prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept;

    std::function<void()> waktu_habis_;
    KelasJendela kelas_;
    PeganganJendela hwnd_;
};

}  // namespace pelanto
