// The display's navigation: the service's pages only, and nothing handed outside.

#include "inti/navigasi_layar.h"
#include "windows/aplikasi/pemasangan_layar.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

// The handler keeps a pointer to `konfigurasi`, not a copy, so the configuration must outlive the
// registration in `acara`. The first registration that fails ends the setup with its HRESULT.
HRESULT pasang_navigasi_layar(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, const Konfigurasi& konfigurasi,
                              std::function<void()> mulai) {
    const Konfigurasi* k = &konfigurasi;
    auto mulai_navigasi = buat_penangan<ICoreWebView2NavigationStartingEventHandler>(
        [k, mulai](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            // Cancelled until allowed, so a failure on the way cancels.
            HRESULT hr = argumen->put_Cancel(TRUE);
            if (FAILED(hr)) return hr;
            TeksCom uri;
            if (FAILED(hr = argumen->get_Uri(uri.put()))) return hr;
            // A refused address is a normal outcome: S_OK is returned with the cancel still in
            // place, and `mulai` does not hear of it.
            if (!izinkan_navigasi_layar(*k, ke_utf8(uri.get()))) return S_OK;
            // Told only of allowed navigations, and before the cancel is lifted, so the caller has
            // noted the start before this handler lets the navigation go on.
            if (mulai) mulai();
            return argumen->put_Cancel(FALSE);
        });
    HRESULT hr = daftarkan(acara, web, &ICoreWebView2::add_NavigationStarting, &ICoreWebView2::remove_NavigationStarting,
                           mulai_navigasi);
    if (FAILED(hr)) return hr;
    return pasang_tanpa_jendela_baru(acara, web);
}

}  // namespace pelanto
