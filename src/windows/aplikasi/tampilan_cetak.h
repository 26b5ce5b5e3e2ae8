#pragma once
// The print view: a second web view of the main view's environment, in the off-screen tool
// window (jendela_cetak.h), that receipts are drawn or printed in. It never gets the bridge,
// the page object, the main view's scripts or its settings; what it does get is registered
// by the files listed in pemasangan_cetak.h. Owned by the window's HTML printing
// (cetak_html_windows.h); UI thread only. Its reports come inside WebView2's callbacks: the
// receiver posts what it does.

#include <functional>
#include <memory>
#include <string>

#include "inti/konfigurasi.h"
#include "windows/aplikasi/daftar_acara.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

class TampilanCetak final : public std::enable_shared_from_this<TampilanCetak> {
public:
    struct Bahan {
        PenunjukCom<ICoreWebView2Environment> lingkungan;  // the main view's
        HWND induk = nullptr;                                // the tool window
        const Konfigurasi* konfigurasi = nullptr;
        std::function<void(bool berhasil)> siap;     // the view can take a document, or never will
        std::function<void(bool berhasil)> termuat;  // the document handed over finished loading
        std::function<void()> mati;                  // its process is gone: nothing more here
    };

    // Asks the environment for a controller; `siap` follows.
    static std::shared_ptr<TampilanCetak> mulai(Bahan bahan);

    explicit TampilanCetak(Bahan bahan);
    TampilanCetak(const TampilanCetak&) = delete;
    TampilanCetak& operator=(const TampilanCetak&) = delete;
    // Removes every registration in reverse order, then closes the controller.
    ~TampilanCetak();

    const PenunjukCom<ICoreWebView2Environment>& lingkungan() const noexcept { return bahan_.lingkungan; }
    const PenunjukCom<ICoreWebView2>& web() const noexcept { return web_; }

    // Shows `html` (UTF-8); false when the view took no navigation. Only the navigation this
    // begins is allowed; the document's own are cancelled.
    bool buka(const std::string& html) noexcept;

    // A DevTools Protocol call on this view; `selesai(berhasil, json)` gets the result object
    // (or the error), later, inside WebView2's callback. False when it could not be asked.
    bool panggil_cdp(const char* metode, const std::string& parameter,
                     std::function<void(bool berhasil, std::string json)> selesai) noexcept;

private:
    HRESULT pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali);
    void lapor_siap(bool berhasil) noexcept;

    Bahan bahan_;
    bool dilaporkan_ = false;
    bool dokumen_diminta_ = false;  // a document was handed over and has not yet begun
    PenunjukCom<ICoreWebView2Controller> pengendali_;
    PenunjukCom<ICoreWebView2> web_;
    DaftarAcara acara_;
};

}  // namespace pelanto
