// What a receipt may ask of the print view and never gets: downloads, script dialogs and
// permissions. A dialog is dismissed by leaving it unaccepted, so the receipt's script goes
// on and the print is not held.

#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/penangan_com.h"

namespace pelanto {

HRESULT pasang_penolakan_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web) {
    auto dialog = buat_penangan<ICoreWebView2ScriptDialogOpeningEventHandler>(
        [](ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs*) -> HRESULT { return S_OK; });
    HRESULT hr = daftarkan(acara, web, &ICoreWebView2::add_ScriptDialogOpening,
                           &ICoreWebView2::remove_ScriptDialogOpening, dialog);
    if (FAILED(hr)) return hr;

    auto izin = buat_penangan<ICoreWebView2PermissionRequestedEventHandler>(
        [](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            return argumen->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
        });
    hr = daftarkan(acara, web, &ICoreWebView2::add_PermissionRequested, &ICoreWebView2::remove_PermissionRequested,
                   izin);
    if (FAILED(hr)) return hr;

    // A runtime without ICoreWebView2_4 has no download event: its downloads go to its own
    // download UI, which a view nobody sees never shows.
    PenunjukCom<ICoreWebView2_4> web4;
    if (FAILED(web->QueryInterface(IID_ICoreWebView2_4, reinterpret_cast<void**>(web4.put()))) || !web4) return S_OK;
    auto unduhan = buat_penangan<ICoreWebView2DownloadStartingEventHandler>(
        [](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            return argumen->put_Cancel(TRUE);
        });
    return daftarkan(acara, web4, &ICoreWebView2_4::add_DownloadStarting, &ICoreWebView2_4::remove_DownloadStarting,
                     unduhan);
}

}  // namespace pelanto
