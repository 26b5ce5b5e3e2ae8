// Every request of the print view, judged by the print view's policy (inti/sumber_cetak.h).

#include "inti/sumber_cetak.h"
#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT pasang_permintaan_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                                const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                                const Konfigurasi& konfigurasi) {
    static constexpr const wchar_t* SEMUA = L"*";
    PenunjukCom<ICoreWebView2_22> web22;
    HRESULT hr;
    if (SUCCEEDED(web->QueryInterface(IID_ICoreWebView2_22, reinterpret_cast<void**>(web22.put()))) && web22) {
        // Every source, workers' and service workers' requests included.
        hr = web22->AddWebResourceRequestedFilterWithRequestSourceKinds(
            SEMUA, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
        if (FAILED(hr)) return hr;
        acara.tambah([web22] {
            static_cast<void>(web22->RemoveWebResourceRequestedFilterWithRequestSourceKinds(
                SEMUA, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL));
        });
    } else {
        hr = web->AddWebResourceRequestedFilter(SEMUA, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
        if (FAILED(hr)) return hr;
        acara.tambah([web] {
            static_cast<void>(web->RemoveWebResourceRequestedFilter(SEMUA, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL));
        });
    }

    const Konfigurasi* k = &konfigurasi;
    auto penangan = buat_penangan<ICoreWebView2WebResourceRequestedEventHandler>(
        [env = lingkungan, k](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr || !env) return E_POINTER;
            std::string uri;
            HRESULT hr = uri_permintaan(argumen, uri);
            if (FAILED(hr)) return hr;
            if (izinkan_permintaan_cetak(*k, uri)) return S_OK;  // goes out as usual
            PenunjukCom<ICoreWebView2WebResourceResponse> tanggapan;
            hr = env->CreateWebResourceResponse(nullptr, 403, L"Forbidden", L"", tanggapan.put());
            if (FAILED(hr)) return hr;
            return argumen->put_Response(tanggapan.get());
        });
    return daftarkan(acara, web, &ICoreWebView2::add_WebResourceRequested, &ICoreWebView2::remove_WebResourceRequested,
                     penangan);
}

}  // namespace pelanto
