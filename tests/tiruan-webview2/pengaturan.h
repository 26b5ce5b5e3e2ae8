#pragma once
// The web view's settings, ICoreWebView2Settings up to ICoreWebView2Settings6 on one object:
// every property keeps its value; the user agent and script execution also reach Chromium,
// and web messages are dropped while they are off. The other properties have no switch in
// Chromium's DevTools protocol and change nothing there: they are kept, and reported on
// stderr when TIRUAN_WEBVIEW2_LAPOR is set, so that a test sees what the program asked.
// With TIRUAN_WEBVIEW2_RUNTIME_LAMA the interfaces after Settings2 are refused, as an older
// runtime would. Later settings interfaces are always refused.

#include <functional>
#include <string>

#include "webview2_c.h"

namespace tiruan {

class Pengaturan final : public Objek {
public:
    // `agen`: applies a new user agent; `skrip`: turns script execution on or off.
    Pengaturan(std::function<void(const std::string&)> agen, std::function<void(bool)> skrip);
    ICoreWebView2Settings6* com() noexcept { return &com_.com; }

    bool skrip = true, pesan_web = true, dialog_bawaan = true, bilah_status = true, alat_pengembang = true,
         menu_konteks = true, objek_hos = true, kendali_zoom = true, halaman_galat_bawaan = true;
    bool akselerator_peramban = true;                  // Settings3
    bool simpan_sandi = false, isi_otomatis = true;    // Settings4 (WebView2's defaults)
    bool zoom_cubit = true;                            // Settings5
    bool navigasi_usap = true;                         // Settings6
    std::string agen_pengguna;
    std::function<void(const std::string&)> terapkan_agen;
    std::function<void(bool)> terapkan_skrip;
    bool lapor = false;

private:
    void* cari_antarmuka(REFIID iid) noexcept override;
    Antarmuka<ICoreWebView2Settings6> com_;
    bool runtime_lama_ = false;
};

}  // namespace tiruan
