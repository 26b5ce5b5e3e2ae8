// The navigation policy on every top-level navigation, and the refusal of new windows.

#include "inti/navigasi.h"
#include "windows/aplikasi/peluncur.h"
#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT pasang_navigasi_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, const Konfigurasi& konfigurasi,
                            NantiUi nanti, Catatan& catatan) {
    const Konfigurasi* k = &konfigurasi;
    // Every top-level navigation, redirects included; sub-frames are not asked.
    auto mulai_navigasi = buat_penangan<ICoreWebView2NavigationStartingEventHandler>(
        [k, nanti, &catatan](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            // Refused until decided, so that a failure on the way leaves the window where it is.
            HRESULT hr = argumen->put_Cancel(TRUE);
            if (FAILED(hr)) return hr;
            TeksCom uri;
            if (FAILED(hr = argumen->get_Uri(uri.put()))) return hr;
            const auto keputusan = putuskan_navigasi(*k, ke_utf8(uri.get()), catatan);
            if (keputusan.izinkan) return argumen->put_Cancel(FALSE);
            // The launcher may wait on Windows and the handler's program: it runs once this
            // callback has returned. Its outcome changes nothing here.
            if (keputusan.diluncurkan && nanti)
                static_cast<void>(nanti([alamat = *keputusan.diluncurkan] {
                    static_cast<void>(luncurkan_di_luar(alamat));
                }));
            return S_OK;
        });
    HRESULT hr = daftarkan(acara, web, &ICoreWebView2::add_NavigationStarting, &ICoreWebView2::remove_NavigationStarting,
                           mulai_navigasi);
    if (FAILED(hr)) return hr;

    return pasang_tanpa_jendela_baru(acara, web);
}

}  // namespace pelanto
