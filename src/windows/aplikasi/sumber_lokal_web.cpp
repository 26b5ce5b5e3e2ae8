// The local content: requests for the local host are answered from the compiled-in asset map.

#include <shlwapi.h>

#include "inti/sumber_lokal.h"
#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

HRESULT pasang_sumber_lokal_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                                const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                                const Konfigurasi& konfigurasi) {
    const std::wstring filter = ke_utf16(filter_sumber_lokal(konfigurasi));
    PenunjukCom<ICoreWebView2_22> web22;
    HRESULT hr;
    if (SUCCEEDED(web->QueryInterface(IID_ICoreWebView2_22, reinterpret_cast<void**>(web22.put()))) && web22) {
        // Every kind of request source, so that no request for the local host ever leaves
        // the web view for the loopback address that *.localhost resolves to.
        hr = web22->AddWebResourceRequestedFilterWithRequestSourceKinds(
            filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
        if (FAILED(hr)) return hr;
        acara.tambah([web22, filter] {
            static_cast<void>(web22->RemoveWebResourceRequestedFilterWithRequestSourceKinds(
                filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL,
                COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL));
        });
    } else {
        // A runtime older than the source-kinds filter: documents only, which is all the
        // local content serves.
        hr = web->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
        if (FAILED(hr)) return hr;
        acara.tambah([web, filter] {
            static_cast<void>(web->RemoveWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL));
        });
    }

    const Konfigurasi* k = &konfigurasi;
    auto penangan = buat_penangan<ICoreWebView2WebResourceRequestedEventHandler>(
        [env = lingkungan, k](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr || !env) return E_POINTER;
            std::string uri;
            HRESULT hr = uri_permintaan(argumen, uri);
            if (FAILED(hr)) return hr;
            const JawabanLokal jawaban = jawab_sumber_lokal(*k, uri);

            int status = jawaban.status;
            std::wstring alasan = ke_utf16(jawaban.alasan);
            std::wstring tajuk;
            PenunjukCom<IStream> isi;
            if (status == 200) {
                // The stream holds its own copy of the bytes.
                isi.reset(SHCreateMemStream(reinterpret_cast<const BYTE*>(jawaban.isi.data()),
                                            static_cast<UINT>(jawaban.isi.size())));
                if (isi) {
                    tajuk = L"Content-Type: " + ke_utf16(jawaban.tipe);
                } else {
                    status = 500;
                    alasan = L"Internal Server Error";
                }
            }
            PenunjukCom<ICoreWebView2WebResourceResponse> tanggapan;
            hr = env->CreateWebResourceResponse(isi.get(), status, alasan.c_str(), tajuk.c_str(), tanggapan.put());
            if (FAILED(hr)) return hr;
            return argumen->put_Response(tanggapan.get());
        });
    return daftarkan(acara, web, &ICoreWebView2::add_WebResourceRequested, &ICoreWebView2::remove_WebResourceRequested,
                     penangan);
}

}  // namespace pelanto
