#pragma once
// The controller, ICoreWebView2Controller: bounds, visibility, zoom and the parent window
// are kept as values (Chromium's page is not inside the program's window, so nothing of
// them shows); Close closes the page target and disposes of its browser context. Releasing
// the last reference closes it too. UI thread.

#include "webview2_c.h"

namespace tiruan {

class Pengendali final : public ObjekTunggal<ICoreWebView2Controller, IID_ICoreWebView2Controller> {
public:
    Pengendali(Com<ICoreWebView2> web, HWND induk);

    void tutup() noexcept;

    Com<ICoreWebView2> web;
    HWND induk;
    RECT batas{};
    bool terlihat = true;
    double zoom = 1.0;
    bool tertutup = false;

private:
    ~Pengendali() override;
};

}  // namespace tiruan
