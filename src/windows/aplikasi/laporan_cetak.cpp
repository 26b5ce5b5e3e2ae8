// What the print view reports about itself, each document by its navigation id: a document
// began to show, a navigation completed, and its process failed. Its own handlers, never the main view's: the main view's recovery hears nothing of
// the print view.

#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/penangan_com.h"

namespace pelanto {

HRESULT pasang_laporan_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                             std::function<void(std::uint64_t id)> tampil,
                             std::function<void(std::uint64_t id, bool berhasil)> termuat, std::function<void()> mati) {
    auto dokumen = buat_penangan<ICoreWebView2ContentLoadingEventHandler>(
        [tampil](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            UINT64 id = 0;
            BOOL galat = FALSE;
            // An error page is no document of the receipt's.
            if (FAILED(argumen->get_NavigationId(&id)) || FAILED(argumen->get_IsErrorPage(&galat)) || galat) return S_OK;
            if (tampil) tampil(id);
            return S_OK;
        });
    HRESULT hr =
        daftarkan(acara, web, &ICoreWebView2::add_ContentLoading, &ICoreWebView2::remove_ContentLoading, dokumen);
    if (FAILED(hr)) return hr;

    auto selesai = buat_penangan<ICoreWebView2NavigationCompletedEventHandler>(
        [termuat](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            UINT64 id = 0;
            BOOL berhasil = FALSE;
            // A completion that cannot say whose it is moves no print on.
            if (FAILED(argumen->get_NavigationId(&id))) return S_OK;
            static_cast<void>(argumen->get_IsSuccess(&berhasil));
            if (termuat) termuat(id, berhasil != FALSE);
            return S_OK;
        });
    hr = daftarkan(acara, web, &ICoreWebView2::add_NavigationCompleted, &ICoreWebView2::remove_NavigationCompleted,
                   selesai);
    if (FAILED(hr)) return hr;

    auto gagal = buat_penangan<ICoreWebView2ProcessFailedEventHandler>(
        [mati](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            COREWEBVIEW2_PROCESS_FAILED_KIND jenis{};
            const HRESULT hr = argumen->get_ProcessFailedKind(&jenis);
            if (FAILED(hr)) return hr;
            switch (jenis) {
                // The receipt's renderer, or the browser, is gone or hangs: nothing more is
                // drawn here. Other processes WebView2 starts again by itself.
                case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
                case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
                case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
                    if (mati) mati();
                    break;
                default:
                    break;
            }
            return S_OK;
        });
    return daftarkan(acara, web, &ICoreWebView2::add_ProcessFailed, &ICoreWebView2::remove_ProcessFailed, gagal);
}

}  // namespace pelanto
