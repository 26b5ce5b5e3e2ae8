// Every request of the print view: the receipt's document is answered from memory on its
// private origin, with the headers that bound what it may do; the rest is judged by the print
// view's policy (inti/sumber_cetak.h), a second wall behind those headers.

#include <shlwapi.h>

#include "inti/sumber_cetak.h"
#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {
namespace {

// Only these three kinds keep their identity for the policy; scripts, fetches, frames, media and
// whatever else WebView2 reports are all judged as lain.
JenisSumberCetak jenis_sumber(COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks) {
    switch (konteks) {
        case COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE: return JenisSumberCetak::gambar;
        case COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FONT: return JenisSumberCetak::fon;
        case COREWEBVIEW2_WEB_RESOURCE_CONTEXT_STYLESHEET: return JenisSumberCetak::gaya;
        default: return JenisSumberCetak::lain;
    }
}

// Attaching a response is what makes WebView2 answer the request itself instead of sending it out.
// A null `isi` gives an empty body, as the error answers use.
HRESULT jawab(ICoreWebView2WebResourceRequestedEventArgs* argumen, ICoreWebView2Environment* env, IStream* isi,
              int status, const wchar_t* alasan, const std::wstring& tajuk) {
    PenunjukCom<ICoreWebView2WebResourceResponse> tanggapan;
    const HRESULT hr = env->CreateWebResourceResponse(isi, status, alasan, tajuk.c_str(), tanggapan.put());
    if (FAILED(hr)) return hr;
    return argumen->put_Response(tanggapan.get());
}

}  // namespace

HRESULT pasang_permintaan_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                                const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                                const Konfigurasi& konfigurasi, DokumenDilayani dokumen) {
    static constexpr const wchar_t* SEMUA = L"*";
    PenunjukCom<ICoreWebView2_22> web22;
    HRESULT hr;
    // The plain filter of the base interface is the fallback for runtimes without
    // ICoreWebView2_22. Both branches register a filter first, since WebResourceRequested is
    // raised only for requests that match one.
    if (SUCCEEDED(web->QueryInterface(IID_ICoreWebView2_22, reinterpret_cast<void**>(web22.put()))) && web22) {
        // Every source, workers' and service workers' requests included.
        hr = web22->AddWebResourceRequestedFilterWithRequestSourceKinds(
            SEMUA, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
        if (FAILED(hr)) return hr;
        // Removal has to name the same pattern, context and source kinds as the registration. The
        // lambda holds its own reference to web22, so the interface is still there when the undo
        // runs; SEMUA is static and needs no capture.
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

    // The handler keeps this pointer and reads it on later requests, so `konfigurasi` must outlive
    // the registration. The document's headers, by contrast, are built once here and do not follow
    // later changes to it.
    const Konfigurasi* k = &konfigurasi;
    const std::wstring tajuk_dokumen = ke_utf16(tajuk_dokumen_cetak(konfigurasi));
    auto penangan = buat_penangan<ICoreWebView2WebResourceRequestedEventHandler>(
        [env = lingkungan, k, dokumen = std::move(dokumen), tajuk_dokumen](
            ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr || !env) return E_POINTER;
            std::string uri;
            HRESULT hr = uri_permintaan(argumen, uri);
            if (FAILED(hr)) return hr;
            PenunjukCom<ICoreWebView2WebResourceRequest> permintaan;
            if (FAILED(hr = argumen->get_Request(permintaan.put()))) return hr;
            TeksCom metode_w;
            if (FAILED(hr = permintaan->get_Method(metode_w.put()))) return hr;
            const std::string metode = ke_utf8(metode_w.get());
            COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL;
            if (FAILED(hr = argumen->get_ResourceContext(&konteks))) return hr;

            // The private origin is settled before the policy is asked, and each path in this
            // branch sets an answer or fails, so none of its requests goes out to the network.
            if (di_asal_dokumen_cetak(uri)) {
                // The receipt's own document, from memory; nothing else lives there.
                const auto html = dokumen && metode == "GET" && konteks == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT
                                      ? dokumen(uri)
                                      : nullptr;
                // Reached when no `dokumen` was given, when it knows no document for the address,
                // and when the request is not a GET for a document: an image pointing at the
                // receipt's own address gets 404 too.
                if (!html) return jawab(argumen, env.get(), nullptr, 404, L"Not Found", L"");
                // The stream holds its own copy of the bytes.
                PenunjukCom<IStream> isi(
                    SHCreateMemStream(reinterpret_cast<const BYTE*>(html->data()), static_cast<UINT>(html->size())));
                if (!isi) return jawab(argumen, env.get(), nullptr, 500, L"Internal Server Error", L"");
                return jawab(argumen, env.get(), isi.get(), 200, L"OK", tajuk_dokumen);
            }
            // Returning S_OK without setting a response is what lets WebView2 carry on with the
            // request.
            if (izinkan_permintaan_cetak(*k, uri, metode, jenis_sumber(konteks))) return S_OK;  // goes out as usual
            return jawab(argumen, env.get(), nullptr, 403, L"Forbidden", L"");
        });
    // If this fails, the filter added above is already in `acara`, which removes it.
    return daftarkan(acara, web, &ICoreWebView2::add_WebResourceRequested, &ICoreWebView2::remove_WebResourceRequested,
                     penangan);
}

}  // namespace pelanto
