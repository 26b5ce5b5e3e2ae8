#pragma once
// The controller, ICoreWebView2Controller: bounds, visibility, zoom and the parent window
// are kept as values (Chromium's page is not inside the program's window, so nothing of
// them shows). A view kept hidden (IsVisible FALSE) or covered draws, answers
// Page.captureScreenshot and prints here as a shown one does: headless Chromium draws every
// page, where Edge may stop drawing a hidden view. A view whose window is off every monitor,
// or any view while the screen is locked, is held to Edge's occlusion rule (tampilan.h). Close closes the page target and disposes of its browser context. Releasing
// the last reference closes it too. With TIRUAN_WEBVIEW2_CATAT_TERLIHAT=1 each change of
// visibility is one stderr line, "visible TARGET 0|1": a controller starts visible.
// AcceleratorKeyPressed is raised from the page's keys: see tombol_akselerator.h.
// ICoreWebView2Controller2 and 3 (refused with TIRUAN_WEBVIEW2_RUNTIME_LAMA): the background
// colour, RasterizationScale, ShouldDetectMonitorScaleChanges and BoundsMode are kept as
// values (RasterizationScaleChanged is never raised: the stand-in's monitors never change
// scale). With TIRUAN_WEBVIEW2_TANPA_DEVTOOLS=1 the bounds, rasterization scale, bounds mode
// and zoom lay the page out (Emulation.setDeviceMetricsOverride: the bounds' size in CSS px,
// device px per CSS px = scale × zoom), as a window's size does in Edge; otherwise the page
// keeps Chromium's own window size, as before. UI thread.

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
    double skala_raster = 1.0;
    bool deteksi_skala = true;
    COREWEBVIEW2_BOUNDS_MODE mode_batas = COREWEBVIEW2_BOUNDS_MODE_USE_RAW_PIXELS;
    COREWEBVIEW2_COLOR latar{255, 255, 255, 255};

    // The view's size in device px, and device px per CSS px.
    double lebar_px() const noexcept;
    double tinggi_px() const noexcept;
    double px_per_css() const noexcept { return skala_raster * zoom; }
    // A size, scale or mode changed: the page is laid out again when its size follows them.
    void tata_ulang() noexcept;

private:
    ~Pengendali() override;
    void* cari_antarmuka(REFIID iid) noexcept override;
    Antarmuka<ICoreWebView2Controller3> lanjut_;
};

}  // namespace tiruan
