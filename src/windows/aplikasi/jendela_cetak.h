#pragma once
// The window that holds the print view: a tool window owned by the main window, shown but
// placed off every monitor, never activated, not in the taskbar or Alt+Tab. It is shown
// because WebView2 draws nothing for a hidden view: CapturePreview never completes with
// IsVisible false or a parent without WS_VISIBLE (WebView2Feedback #579, also with an
// HWND_MESSAGE parent), Page.captureScreenshot answers only while the view is visible
// (WebView2Feedback #529), printing from a view with IsVisible false failed
// (WebView2Feedback #1485, #3266) and a view made in a window never shown stays blank
// (WebView2Feedback #1077). Moving the window off the screen is the workaround named in #579.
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
