// A dropped network never strands the cashier: WebView2's built-in error page is off, and a
// top-level navigation to the service that cannot reach it (or whose certificate is refused)
// takes the window to the local connection page, which brings the cashier back to the same
// address once the service answers. Which failures count, and where the page returns to, the
// core decides (inti/sambungan_putus.h).

#include <memory>

#include "inti/sambungan_putus.h"
#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT pasang_sambungan_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, const Konfigurasi& konfigurasi,
                             NantiUi nanti, Catatan& catatan) {
    PenunjukCom<ICoreWebView2Settings> pengaturan;
    HRESULT hr = web->get_Settings(pengaturan.put());
    if (FAILED(hr)) return hr;
    if (!pengaturan) return E_POINTER;
    // Off, the runtime shows a blank page for a failure, which the connection page replaces.
    if (FAILED(hr = pengaturan->put_IsBuiltInErrorPageEnabled(FALSE))) return hr;

    auto penjaga = std::make_shared<PenjagaSambungan>(konfigurasi);
    // Every allowed step of a top-level navigation, redirects included, under its id; one the
    // navigation rule cancels ends as cancelled, which counts for nothing.
    auto mulai = buat_penangan<ICoreWebView2NavigationStartingEventHandler>(
        [penjaga](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            UINT64 id = 0;
            HRESULT hr = argumen->get_NavigationId(&id);
            if (FAILED(hr)) return hr;
            TeksCom uri;
            if (FAILED(hr = argumen->get_Uri(uri.put()))) return hr;
            penjaga->mulai(id, ke_utf8(uri.get()));
            return S_OK;
        });
    if (FAILED(hr = daftarkan(acara, web, &ICoreWebView2::add_NavigationStarting, &ICoreWebView2::remove_NavigationStarting,
                              mulai)))
        return hr;

    // Top-level only: sub-frames, fetches, images and scripts of the page have events of
    // their own, which are not listened to.
    Catatan* c = &catatan;
    auto selesai = buat_penangan<ICoreWebView2NavigationCompletedEventHandler>(
        [penjaga, nanti, c](ICoreWebView2* pengirim, ICoreWebView2NavigationCompletedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            BOOL berhasil = FALSE;
            COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
            UINT64 id = 0;
            HRESULT hr = argumen->get_IsSuccess(&berhasil);
            if (FAILED(hr) || FAILED(hr = argumen->get_WebErrorStatus(&status)) ||
                FAILED(hr = argumen->get_NavigationId(&id)))
                return hr;
            auto langkah = penjaga->selesai(id, berhasil != FALSE, static_cast<int>(status));
            if (langkah.catatan) c->catat(*langkah.catatan);
            if (!langkah.buka || pengirim == nullptr || !nanti) return S_OK;
            pengirim->AddRef();
            PenunjukCom<ICoreWebView2> w(pengirim);
            static_cast<void>(nanti([w, alamat = ke_utf16(*langkah.buka)] {
                // A web view closed meanwhile answers with an error, and nothing happens.
                static_cast<void>(w->Navigate(alamat.c_str()));
            }));
            return S_OK;
        });
    if (FAILED(hr = daftarkan(acara, web, &ICoreWebView2::add_NavigationCompleted,
                              &ICoreWebView2::remove_NavigationCompleted, selesai)))
        return hr;

    // A certificate the runtime refuses is never proceeded past, for any request: the request
    // is cancelled. For a top-level navigation the runtime has already reported the failure
    // with the certificate's status, which brought the connection page. A runtime without
    // the event (before ICoreWebView2_14) never proceeds either.
    PenunjukCom<ICoreWebView2_14> web14;
    if (FAILED(web->QueryInterface(IID_ICoreWebView2_14, reinterpret_cast<void**>(web14.put()))) || !web14) return S_OK;
    auto sertifikat = buat_penangan<ICoreWebView2ServerCertificateErrorDetectedEventHandler>(
        [](ICoreWebView2*, ICoreWebView2ServerCertificateErrorDetectedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            return argumen->put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL);
        });
    return daftarkan(acara, web14, &ICoreWebView2_14::add_ServerCertificateErrorDetected,
                     &ICoreWebView2_14::remove_ServerCertificateErrorDetected, sertifikat);
}

}  // namespace pelanto
