// What the display view reports about itself. Its own handlers: the main view's recovery
// hears nothing of the display, and the display's nothing of the main view's.

#include "windows/aplikasi/pemasangan_layar.h"
#include "windows/aplikasi/penangan_com.h"

namespace pelanto {

// Both handlers hold their own copies of the callbacks, so these outlast this call. If the first
// registration fails, the second is not attempted.
HRESULT pasang_laporan_layar(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                             std::function<void(bool berhasil)> termuat, std::function<void(KegagalanLayar)> gagal) {
    auto selesai = buat_penangan<ICoreWebView2NavigationCompletedEventHandler>(
        [termuat](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* argumen) -> HRESULT {
            // Stays FALSE when there is no argument or the result cannot be read, so an unclear
            // end is reported as a failed load. LayarPelangganWindows::termuat answers that,
            // during a load, by trying again after 5000 ms.
            BOOL berhasil = FALSE;
            if (argumen != nullptr) static_cast<void>(argumen->get_IsSuccess(&berhasil));
            if (termuat) termuat(berhasil != FALSE);
            return S_OK;
        });
    HRESULT hr = daftarkan(acara, web, &ICoreWebView2::add_NavigationCompleted,
                           &ICoreWebView2::remove_NavigationCompleted, selesai);
    if (FAILED(hr)) return hr;

    // The failure kinds are reduced to the two that need different answers:
    // LayarPelangganWindows::gagal lets go of the view and its environment for `peramban`, but
    // reloads or rebuilds the page for `halaman`.
    auto proses = buat_penangan<ICoreWebView2ProcessFailedEventHandler>(
        [gagal](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            COREWEBVIEW2_PROCESS_FAILED_KIND jenis{};
            const HRESULT hr = argumen->get_ProcessFailedKind(&jenis);
            if (FAILED(hr)) return hr;
            if (!gagal) return S_OK;
            switch (jenis) {
                case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
                    gagal(KegagalanLayar::peramban);
                    break;
                case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
                // A renderer that hangs is treated like one that exited.
                case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
                    gagal(KegagalanLayar::halaman);
                    break;
                // The remaining kinds are not reported, so they cause no reload or rebuild.
                default:
                    break;
            }
            return S_OK;
        });
    return daftarkan(acara, web, &ICoreWebView2::add_ProcessFailed, &ICoreWebView2::remove_ProcessFailed, proses);
}

}  // namespace pelanto
