// What the web view reports about itself: a new top-level document, a page loaded, a failed process, and
// (from its environment) the exit of its browser processes. The receivers decide; recovery
// never happens inside these callbacks.

#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT pasang_laporan_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, std::function<void()> dokumen_baru,
                           std::function<void(std::string url)> halaman_termuat,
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

    auto termuat = buat_penangan<ICoreWebView2NavigationCompletedEventHandler>(
        [halaman_termuat](ICoreWebView2* pengirim, ICoreWebView2NavigationCompletedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr || pengirim == nullptr) return E_POINTER;
            BOOL berhasil = FALSE;
            HRESULT hr = argumen->get_IsSuccess(&berhasil);
            if (FAILED(hr) || !berhasil || !halaman_termuat) return hr;
            TeksCom sumber;
            if (FAILED(hr = pengirim->get_Source(sumber.put()))) return hr;
            halaman_termuat(ke_utf8(sumber.get()));
            return S_OK;
        });
    hr = daftarkan(acara, web, &ICoreWebView2::add_NavigationCompleted, &ICoreWebView2::remove_NavigationCompleted,
                   termuat);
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
