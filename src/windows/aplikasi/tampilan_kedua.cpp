/*
 * Builds a web view inside a given window and carries it through its asynchronous start.
 * minta_pengendali asks for the controller, the completion handler passes it to pengendali_siap,
 * and pasang lets the derived class register what it needs. Failures up to there are reported
 * here; once pasang returns true, the report is left to the derived class. A shared_ptr must own
 * the object before minta_pengendali runs, since the handler finds it through weak_from_this.
 */
#include "windows/aplikasi/tampilan_kedua.h"

#include "windows/aplikasi/penangan_com.h"

namespace pelanto {

TampilanKedua::TampilanKedua(PenunjukCom<ICoreWebView2Environment> lingkungan, HWND induk,
                             std::function<void(bool)> siap)
    : lingkungan_(std::move(lingkungan)), induk_(induk), siap_(std::move(siap)) {}

TampilanKedua::~TampilanKedua() {
    // Close ends the web view, so the handlers come off before it.
    acara_.lepas_semua();
    web_.reset();
    if (pengendali_) static_cast<void>(pengendali_->Close());
    pengendali_.reset();
}

void TampilanKedua::minta_pengendali() noexcept {
    try {
        std::weak_ptr<TampilanKedua> lemah = weak_from_this();
        auto penangan = buat_penangan<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
            [lemah](HRESULT hasil, ICoreWebView2Controller* pengendali) -> HRESULT {
                if (auto d = lemah.lock()) return d->pengendali_siap(hasil, pengendali);
                // The view was let go while WebView2 was building it.
                if (pengendali) static_cast<void>(pengendali->Close());
                return S_OK;
            });
        if (lingkungan_ && SUCCEEDED(buat_pengendali(penangan.get()))) return;
    } catch (...) {
    }
    // This can run before minta_pengendali returns, so siap may be called while the caller has no
    // pointer to the view yet.
    lapor_siap(false);
}

HRESULT TampilanKedua::buat_pengendali(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* penangan) {
    return lingkungan_->CreateCoreWebView2Controller(induk_, penangan);
}

void TampilanKedua::lapor_siap(bool berhasil) noexcept {
    if (dilaporkan_) return;
    // Set before the call, so a siap that throws or leads back here is not called twice.
    dilaporkan_ = true;
    try {
        if (siap_) siap_(berhasil);
    } catch (...) {
    }
}

HRESULT TampilanKedua::pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali) noexcept {
    if (FAILED(hasil) || pengendali == nullptr) {
        lapor_siap(false);
        return S_OK;
    }
    // The callback only lends the pointer; this added reference is the one pengendali_ takes over.
    pengendali->AddRef();
    pengendali_.reset(pengendali);
    if (FAILED(pengendali_->get_CoreWebView2(web_.put())) || !web_) {
        lapor_siap(false);
        return S_OK;
    }
    RECT klien{};
    if (GetClientRect(induk_, &klien)) atur_batas(klien);
    // Visible, and never given the focus: the cashier's window keeps it.
    static_cast<void>(pengendali_->put_IsVisible(TRUE));
    bool terpasang = false;
    try {
        terpasang = pasang();
    } catch (...) {
    }
    if (!terpasang) lapor_siap(false);
    return S_OK;
}

void TampilanKedua::atur_batas(const RECT& klien) noexcept {
    if (pengendali_) static_cast<void>(pengendali_->put_Bounds(klien));
}

}  // namespace pelanto
