// The address of a web resource request, for the handlers that judge requests by it.

#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT uri_permintaan(ICoreWebView2WebResourceRequestedEventArgs* argumen, std::string& uri) {
    if (argumen == nullptr) return E_POINTER;
    PenunjukCom<ICoreWebView2WebResourceRequest> permintaan;
    HRESULT hr = argumen->get_Request(permintaan.put());
    if (FAILED(hr)) return hr;
    TeksCom teks;
    if (FAILED(hr = permintaan->get_Uri(teks.put()))) return hr;
    uri = ke_utf8(teks.get());
    return S_OK;
}

}  // namespace pelanto
