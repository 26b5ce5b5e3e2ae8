#pragma once
// The window that holds the print view: a tool window (jendela_alat.h) owned by the main
// window, shown but placed off every monitor. It is shown because WebView2 draws nothing
// for a hidden view: CapturePreview never completes with IsVisible false, a parent without
// WS_VISIBLE or an HWND_MESSAGE parent
// (https://github.com/MicrosoftEdge/WebView2Feedback/issues/579, whose workaround is this
// off-screen window); Page.captureScreenshot answered only while the view was visible
// (https://github.com/MicrosoftEdge/WebView2Feedback/issues/529); printing from a view with
// IsVisible false failed (https://github.com/MicrosoftEdge/WebView2Feedback/issues/1485 and
// /issues/3266); a view made in a window never shown stayed blank
// (https://github.com/MicrosoftEdge/WebView2Feedback/issues/1077).
// It is placed beyond every monitor again whenever the monitors change. Its timer is the
// print's one timer. UI thread only.

#include <windows.h>

#include <functional>

#include "windows/aplikasi/jendela_alat.h"

namespace pelanto {

class JendelaCetak : public JendelaAlat {
public:
    // `waktu_habis` runs on the UI thread when an armed timer fires.
    JendelaCetak(HINSTANCE instans, HWND pemilik, std::function<void()> waktu_habis);
};

}  // namespace pelanto
