// The page's side of the bridge: its messages go to the command bridge.

#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT pasang_jembatan_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, Jembatan& jembatan,
                            std::function<std::shared_ptr<const PengirimJawaban>()> pengirim) {
    Jembatan* j = &jembatan;
    auto penangan = buat_penangan<ICoreWebView2WebMessageReceivedEventHandler>(
        [j, pengirim](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            TeksCom pesan;
            HRESULT hr = argumen->get_WebMessageAsJson(pesan.put());
            if (FAILED(hr)) return hr;
            // The document that sent it: the access rules judge this, not the page's word.
            TeksCom sumber;
            if (FAILED(hr = argumen->get_Source(sumber.put()))) return hr;
            // The answer belongs to the document that asked: one that arrives after another
            // document has begun is dropped.
            j->terima(ke_utf8(pesan.get()), std::string_view("utama"), ke_utf8(sumber.get()), pengirim());
            return S_OK;
        });
    return daftarkan(acara, web, &ICoreWebView2::add_WebMessageReceived, &ICoreWebView2::remove_WebMessageReceived,
                     penangan);
}

}  // namespace pelanto
