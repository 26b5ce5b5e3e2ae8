#pragma once
// The web view's settings, ICoreWebView2Settings and ICoreWebView2Settings2 on one object:
// every property keeps its value; the user agent and script execution also reach Chromium,
// and web messages are dropped while they are off. Later settings interfaces are refused.

#include <functional>
#include <string>

#include "webview2_c.h"

namespace tiruan {

class Pengaturan final : public Objek {
public:
    // `agen`: applies a new user agent; `skrip`: turns script execution on or off.
    Pengaturan(std::function<void(const std::string&)> agen, std::function<void(bool)> skrip);
    ICoreWebView2Settings2* com() noexcept { return &com_.com; }

    bool skrip = true, pesan_web = true, dialog_bawaan = true, bilah_status = true, alat_pengembang = true,
         menu_konteks = true, objek_hos = true, kendali_zoom = true, halaman_galat_bawaan = true;
    std::string agen_pengguna;
    std::function<void(const std::string&)> terapkan_agen;
    std::function<void(bool)> terapkan_skrip;

private:
    void* cari_antarmuka(REFIID iid) noexcept override;
    Antarmuka<ICoreWebView2Settings2> com_;
};

}  // namespace tiruan
