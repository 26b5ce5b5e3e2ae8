// What the web view reports about itself: a new top-level document, a failed process, and
// (from its environment) the exit of its browser processes. The receivers decide; recovery
// never happens inside these callbacks.

#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"

namespace pelanto {

HRESULT pasang_laporan_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, std::function<void()> dokumen_baru,
                           std::function<void(KegagalanProses)> proses_gagal) {
    // Raised before anything of a new top-level document loads, its scripts included, so no
    // message of the new document can come before it.
    auto dokumen = buat_penangan<ICoreWebView2ContentLoadingEventHandler>(
        [dokumen_baru](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*) -> HRESULT {
            if (dokumen_baru) dokumen_baru();
            return S_OK;
        });
    HRESULT hr =
        daftarkan(acara, web, &ICoreWebView2::add_ContentLoading, &ICoreWebView2::remove_ContentLoading, dokumen);
    if (FAILED(hr)) return hr;

    // A page whose render process is gone shows an error page, one whose render process does
    // not answer shows a page that does not move, and a web view whose browser process is
    // gone shows nothing at all. Other processes (GPU, utilities, sub-frames' renderers)
    // WebView2 starts again by itself.
    auto gagal = buat_penangan<ICoreWebView2ProcessFailedEventHandler>(
        [proses_gagal](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            COREWEBVIEW2_PROCESS_FAILED_KIND jenis{};
            const HRESULT hr = argumen->get_ProcessFailedKind(&jenis);
            if (FAILED(hr)) return hr;
            KegagalanProses kegagalan;
            switch (jenis) {
                case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
                    kegagalan = KegagalanProses::peramban_keluar;
                    break;
                case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
                    kegagalan = KegagalanProses::penampil_keluar;
                    break;
                case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
                    kegagalan = KegagalanProses::penampil_macet;
                    break;
                default:
                    return S_OK;
            }
            if (proses_gagal) proses_gagal(kegagalan);
            return S_OK;
        });
    return daftarkan(acara, web, &ICoreWebView2::add_ProcessFailed, &ICoreWebView2::remove_ProcessFailed, gagal);
}

bool pasang_keluar_peramban(DaftarAcara& acara, const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                            std::function<void()> selesai) {
    PenunjukCom<ICoreWebView2Environment5> lingkungan5;
    if (FAILED(lingkungan->QueryInterface(IID_ICoreWebView2Environment5, reinterpret_cast<void**>(lingkungan5.put()))) ||
        !lingkungan5)
        return false;
    auto penangan = buat_penangan<ICoreWebView2BrowserProcessExitedEventHandler>(
        [selesai](ICoreWebView2Environment*, ICoreWebView2BrowserProcessExitedEventArgs*) -> HRESULT {
            if (selesai) selesai();
            return S_OK;
        });
    return SUCCEEDED(daftarkan(acara, lingkungan5, &ICoreWebView2Environment5::add_BrowserProcessExited,
                               &ICoreWebView2Environment5::remove_BrowserProcessExited, penangan));
}

}  // namespace pelanto
