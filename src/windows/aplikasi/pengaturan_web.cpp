// The web view's settings: what the program sets, everything else keeps WebView2's default.

#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT pasang_pengaturan_web(const PenunjukCom<ICoreWebView2>& web, const std::string& agen_pengguna) {
    PenunjukCom<ICoreWebView2Settings> pengaturan;
    HRESULT hr = web->get_Settings(pengaturan.put());
    if (FAILED(hr)) return hr;
    if (!pengaturan) return E_POINTER;
    if (FAILED(hr = pengaturan->put_IsWebMessageEnabled(TRUE))) return hr;
    if (FAILED(hr = pengaturan->put_AreHostObjectsAllowed(FALSE))) return hr;
#ifdef NDEBUG
    // Only builds with NDEBUG switch them off; other builds keep WebView2's default, which is on.
    if (FAILED(hr = pengaturan->put_AreDevToolsEnabled(FALSE))) return hr;
#endif
    // The user agent setting sits on this later interface. A runtime without it fails the whole
    // registration, although the settings above have already been applied by then.
    PenunjukCom<ICoreWebView2Settings2> pengaturan2;
    hr = pengaturan->QueryInterface(IID_ICoreWebView2Settings2, reinterpret_cast<void**>(pengaturan2.put()));
    if (FAILED(hr)) return hr;
    return pengaturan2->put_UserAgent(ke_utf16(agen_pengguna).c_str());
}

}  // namespace pelanto
