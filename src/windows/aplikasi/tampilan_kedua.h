#pragma once
// A second web view of the cashier's view's environment (one browser for every view of the
// program) in a tool window of its own (jendela_alat.h): the lifetime the print view and
// the customer's display share. It asks the environment for a controller, fits it to the
// window's client area and keeps it visible (a view with IsVisible false draws nothing),
// lets the view it is make its own registrations, and reports once whether the view can
// work. A controller that arrives after the view was let go is closed at once. The view
// it is says what it is given and when it is ready. UI thread only; its reports come
// inside WebView2's callbacks, so the receiver posts what it does.

#include <functional>
#include <memory>

#include "windows/aplikasi/daftar_acara.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

class TampilanKedua : public std::enable_shared_from_this<TampilanKedua> {
public:
    TampilanKedua(const TampilanKedua&) = delete;
    TampilanKedua& operator=(const TampilanKedua&) = delete;

    const PenunjukCom<ICoreWebView2Environment>& lingkungan() const noexcept { return lingkungan_; }
    const PenunjukCom<ICoreWebView2>& web() const noexcept { return web_; }
    // The view covers `klien`, the window's client area (in the controller's bounds mode).
    void atur_batas(const RECT& klien) noexcept;

protected:
    // `siap(berhasil)`: the view can work, or never will; said once.
    TampilanKedua(PenunjukCom<ICoreWebView2Environment> lingkungan, HWND induk, std::function<void(bool)> siap);
    // Removes every registration in reverse order, then closes the controller.
    virtual ~TampilanKedua();

    // Asks the environment for the controller; `siap` follows, at once when it cannot be
    // asked. Called once by the maker, after the view is held by a shared_ptr.
    void minta_pengendali() noexcept;
    // How the controller is asked for; the environment's default profile unless the view
    // says otherwise.
    virtual HRESULT buat_pengendali(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* penangan);
    // The view's own registrations and first steps, once the controller is fitted and
    // visible. False: the view never works. True: the view calls lapor_siap itself, now or
    // from a later callback.
    virtual bool pasang() = 0;
    void lapor_siap(bool berhasil) noexcept;

    // This view as its own kind, for the callbacks it registers.
    template <class T>
    std::weak_ptr<T> lemah() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    HWND induk() const noexcept { return induk_; }
    const PenunjukCom<ICoreWebView2Controller>& pengendali() const noexcept { return pengendali_; }
    DaftarAcara& acara() noexcept { return acara_; }

private:
    HRESULT pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali) noexcept;

    PenunjukCom<ICoreWebView2Environment> lingkungan_;
    HWND induk_ = nullptr;
    std::function<void(bool)> siap_;
    bool dilaporkan_ = false;
    PenunjukCom<ICoreWebView2Controller> pengendali_;
    PenunjukCom<ICoreWebView2> web_;
    DaftarAcara acara_;
};

}  // namespace pelanto
