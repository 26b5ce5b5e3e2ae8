// The print view shows the documents it asked for and nothing else: every later top-level
// navigation (a receipt's script setting location, a form, a meta refresh) is cancelled,
// and requests for new windows open nothing.

#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT pasang_navigasi_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                              std::function<bool(const std::string& uri, std::uint64_t id)> dokumen_boleh) {
    auto mulai = buat_penangan<ICoreWebView2NavigationStartingEventHandler>(
        [dokumen_boleh](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            // Cancelled until allowed, so a failure on the way cancels.
            HRESULT hr = argumen->put_Cancel(TRUE);
            if (FAILED(hr)) return hr;
            TeksCom uri;
            if (FAILED(hr = argumen->get_Uri(uri.put()))) return hr;
            UINT64 id = 0;
            if (FAILED(hr = argumen->get_NavigationId(&id))) return hr;
            if (dokumen_boleh && dokumen_boleh(ke_utf8(uri.get()), id)) return argumen->put_Cancel(FALSE);
            return S_OK;
        });
    HRESULT hr =
        daftarkan(acara, web, &ICoreWebView2::add_NavigationStarting, &ICoreWebView2::remove_NavigationStarting, mulai);
    if (FAILED(hr)) return hr;

    return pasang_tanpa_jendela_baru(acara, web);
}

}  // namespace pelanto
