#pragma once
// The controller, ICoreWebView2Controller: bounds, visibility, zoom and the parent window
// are kept as values (Chromium's page is not inside the program's window, so nothing of
// them shows). A view kept hidden (IsVisible FALSE) or covered draws, answers
// Page.captureScreenshot and prints here as a shown one does: headless Chromium draws every
// page, where Edge may stop drawing a hidden view. A view whose window is off every monitor,
// or any view while the screen is locked, is held to Edge's occlusion rule (tampilan.h). Close closes the page target and disposes of its browser context. Releasing
// the last reference closes it too. With TIRUAN_WEBVIEW2_CATAT_TERLIHAT=1 each change of
// visibility is one stderr line, "visible TARGET 0|1": a controller starts visible.
// AcceleratorKeyPressed is raised from the page's keys: see tombol_akselerator.h. UI thread.

#include "webview2_c.h"

namespace tiruan {

class Pengendali final : public ObjekTunggal<ICoreWebView2Controller, IID_ICoreWebView2Controller> {
public:
    Pengendali(Com<ICoreWebView2> web, HWND induk, bool catat_terlihat);

    void tutup() noexcept;

    Com<ICoreWebView2> web;
    HWND induk;
    RECT batas{};
    bool terlihat = true;
    double zoom = 1.0;
    bool tertutup = false;
    bool catat_terlihat = false;

private:
    ~Pengendali() override;
};

}  // namespace tiruan
