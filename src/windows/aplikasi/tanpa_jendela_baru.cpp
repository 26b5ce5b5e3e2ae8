// New windows of either web view open nothing: the request is marked handled and no window
// is given, so the runtime neither opens one nor hands the address to another program.

#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"

namespace pelanto {

HRESULT pasang_tanpa_jendela_baru(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web) {
    auto jendela_baru = buat_penangan<ICoreWebView2NewWindowRequestedEventHandler>(
        [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            return argumen->put_Handled(TRUE);
        });
    return daftarkan(acara, web, &ICoreWebView2::add_NewWindowRequested, &ICoreWebView2::remove_NewWindowRequested,
                     jendela_baru);
}

}  // namespace pelanto
