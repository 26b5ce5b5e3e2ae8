/*
 * Fills the function tables through which event handlers read and change a request, a response and
 * the arguments of several web view events. A constructor passes its table to ObjekTunggal, which
 * stores it beside a pointer to the object; a call through the interface follows that pointer with
 * dari back to the C++ fields. Getters copy a field out, as task-allocated text, a plain value or
 * a new reference, while setters write straight into the field, so whoever raised the event finds
 * the handlers' decisions there afterwards. Slots that are not set keep the E_NOTIMPL stub from
 * tabel_dasar.
 */
#include "argumen_acara.h"

#include <nlohmann/json.hpp>

#include "teks.h"

namespace tiruan {
namespace {

using IPermintaan = ICoreWebView2WebResourceRequest;
using ITanggapan = ICoreWebView2WebResourceResponse;
using ISumber = ICoreWebView2WebResourceRequestedEventArgs;
using INavigasi = ICoreWebView2NavigationStartingEventArgs;
using IJendelaBaru = ICoreWebView2NewWindowRequestedEventArgs;
using IPesan = ICoreWebView2WebMessageReceivedEventArgs;
using IProsesGagal = ICoreWebView2ProcessFailedEventArgs;
using IMemuat = ICoreWebView2ContentLoadingEventArgs;
using IPerambanKeluar = ICoreWebView2BrowserProcessExitedEventArgs;

// The table is built on the first call, once even if threads race, and being static it outlives
// the objects whose lpVtbl points at it. The lambdas capture nothing, which is what lets them
// convert to the plain function pointers the slots need. The table may only be installed in a
// PermintaanSumber, because dari casts to that type without checking.
const Tabel<IPermintaan>* tabel_permintaan() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IPermintaan>, IPermintaan>();
        t.get_Uri = [](IPermintaan* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<PermintaanSumber>(p)->uri, keluar);
        };
        t.get_Method = [](IPermintaan* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<PermintaanSumber>(p)->metode, keluar);
        };
        t.put_Uri = [](IPermintaan* p, LPCWSTR nilai) -> HRESULT {
            // Converting and storing the text can allocate and so throw; lindungi turns an
            // exception into E_UNEXPECTED, since none may cross a COM call.
            return lindungi([&] { dari<PermintaanSumber>(p)->uri = ke_utf8(nilai); return S_OK; });
        };
        t.put_Method = [](IPermintaan* p, LPCWSTR nilai) -> HRESULT {
            return lindungi([&] { dari<PermintaanSumber>(p)->metode = ke_utf8(nilai); return S_OK; });
        };
        return t;
    }();
    return &t;
}

// Covers the body stream, the status and the reason phrase. The header lines in tajuk have no slot
// here, so only C++ code holding the object can read them.
const Tabel<ITanggapan>* tabel_tanggapan() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<ITanggapan>, ITanggapan>();
        t.get_Content = [](ITanggapan* p, IStream** keluar) -> HRESULT {
            return serahkan(dari<TanggapanSumber>(p)->isi, keluar);
        };
        t.put_Content = [](ITanggapan* p, IStream* isi) -> HRESULT {
            // Takes a reference of its own, as the caller keeps the one it passed in. The new
            // stream is referenced before the old one is released, so setting the same stream
            // again does not destroy it; null clears the body.
            dari<TanggapanSumber>(p)->isi = Com<IStream>(isi, true);
            return S_OK;
        };
        t.get_StatusCode = [](ITanggapan* p, int* keluar) -> HRESULT {
            return tulis(keluar, dari<TanggapanSumber>(p)->status);
        };
        t.put_StatusCode = [](ITanggapan* p, int nilai) -> HRESULT {
            dari<TanggapanSumber>(p)->status = nilai;
            return S_OK;
        };
        t.get_ReasonPhrase = [](ITanggapan* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<TanggapanSumber>(p)->alasan, keluar);
        };
        t.put_ReasonPhrase = [](ITanggapan* p, LPCWSTR nilai) -> HRESULT {
            return lindungi([&] { dari<TanggapanSumber>(p)->alasan = ke_utf8(nilai); return S_OK; });
        };
        return t;
    }();
    return &t;
}

// Request and response are handed out as new references that the handler must release, so either
// can outlive these arguments.
const Tabel<ISumber>* tabel_sumber() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<ISumber>, ISumber>();
        t.get_Request = [](ISumber* p, IPermintaan** keluar) -> HRESULT {
            return serahkan(dari<ArgumenSumber>(p)->permintaan, keluar);
        };
        // Until a handler sets a response this answers S_OK with a null pointer, not an error, so
        // callers have to test the pointer itself.
        t.get_Response = [](ISumber* p, ITanggapan** keluar) -> HRESULT {
            return serahkan(dari<ArgumenSumber>(p)->tanggapan, keluar);
        };
        t.put_Response = [](ISumber* p, ITanggapan* tanggapan) -> HRESULT {
            // A later handler's response replaces an earlier one, whose reference is released
            // here; passing null withdraws the response.
            dari<ArgumenSumber>(p)->tanggapan = Com<ITanggapan>(tanggapan, true);
            return S_OK;
        };
        t.get_ResourceContext = [](ISumber* p, COREWEBVIEW2_WEB_RESOURCE_CONTEXT* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenSumber>(p)->konteks);
        };
        return t;
    }();
    return &t;
}

const Tabel<INavigasi>* tabel_navigasi() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<INavigasi>, INavigasi>();
        t.get_Uri = [](INavigasi* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenNavigasi>(p)->uri, keluar);
        };
        // Fixed answer: ArgumenNavigasi has no field for a user gesture, unlike
        // ArgumenJendelaBaru, which is told at construction.
        t.get_IsUserInitiated = [](INavigasi*, BOOL* keluar) -> HRESULT { return tulis(keluar, false); };
        t.get_IsRedirected = [](INavigasi* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenNavigasi>(p)->dialihkan);
        };
        t.get_Cancel = [](INavigasi* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenNavigasi>(p)->batal);
        };
        t.put_Cancel = [](INavigasi* p, BOOL nilai) -> HRESULT {
            // BOOL is an int, so every nonzero value counts as true: 2 is stored as true and
            // get_Cancel then answers 1. The last handler to write decides, and one that writes
            // FALSE undoes an earlier cancel.
            dari<ArgumenNavigasi>(p)->batal = nilai != FALSE;
            return S_OK;
        };
        t.get_NavigationId = [](INavigasi* p, UINT64* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenNavigasi>(p)->id);
        };
        return t;
    }();
    return &t;
}

// A handler can only mark the request as handled; put_NewWindow keeps its stub, so it cannot
// supply a web view for the new window.
const Tabel<IJendelaBaru>* tabel_jendela_baru() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IJendelaBaru>, IJendelaBaru>();
        t.get_Uri = [](IJendelaBaru* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenJendelaBaru>(p)->uri, keluar);
        };
        t.put_Handled = [](IJendelaBaru* p, BOOL nilai) -> HRESULT {
            dari<ArgumenJendelaBaru>(p)->ditangani = nilai != FALSE;
            return S_OK;
        };
        t.get_Handled = [](IJendelaBaru* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenJendelaBaru>(p)->ditangani);
        };
        t.get_IsUserInitiated = [](IJendelaBaru* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenJendelaBaru>(p)->oleh_pengguna);
        };
        // Consistent with the put_NewWindow stub: there is never a window to report, which is a
        // successful answer with null.
        t.get_NewWindow = [](IJendelaBaru*, ICoreWebView2** keluar) -> HRESULT {
            return tulis(keluar, nullptr);
        };
        return t;
    }();
    return &t;
}

// The message is kept only as JSON text. One getter hands that text over unchanged, the other
// decodes it on each call.
const Tabel<IPesan>* tabel_pesan() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IPesan>, IPesan>();
        t.get_Source = [](IPesan* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenPesan>(p)->sumber, keluar);
        };
        t.get_WebMessageAsJson = [](IPesan* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenPesan>(p)->json, keluar);
        };
        t.TryGetWebMessageAsString = [](IPesan* p, LPWSTR* keluar) -> HRESULT {
            // The out parameter is cleared before anything can fail, so a caller that frees or
            // tests it after E_INVALIDARG sees null and not a stale pointer.
            if (keluar == nullptr) return E_POINTER;
            *keluar = nullptr;
            // The false argument turns off parse exceptions: malformed text yields a discarded
            // value, which is not a string and so ends in the same E_INVALIDARG as a number or an
            // object. The JSON text "hai", quotes included, gives hai without quotes; {"a":1}
            // gives E_INVALIDARG.
            const auto j = nlohmann::json::parse(dari<ArgumenPesan>(p)->json, nullptr, false);
            if (!j.is_string()) return E_INVALIDARG;
            return serahkan_teks(j.get<std::string>(), keluar);
        };
        return t;
    }();
    return &t;
}

// Only the kind of failure is answered through this interface; it is fixed when the arguments are
// constructed.
const Tabel<IProsesGagal>* tabel_proses_gagal() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IProsesGagal>, IProsesGagal>();
        t.get_ProcessFailedKind = [](IProsesGagal* p, COREWEBVIEW2_PROCESS_FAILED_KIND* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenProsesGagal>(p)->jenis);
        };
        return t;
    }();
    return &t;
}

// Both answers are constants, so the getters ignore their object and ArgumenPerambanKeluar needs
// no fields.
const Tabel<IPerambanKeluar>* tabel_peramban_keluar() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IPerambanKeluar>, IPerambanKeluar>();
        t.get_BrowserProcessExitKind = [](IPerambanKeluar*, COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND* keluar) -> HRESULT {
            return tulis(keluar, COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND_FAILED);
        };
        // Chromium's process is not one of Wine's: no id to give.
        t.get_BrowserProcessId = [](IPerambanKeluar*, UINT32* keluar) -> HRESULT {
            return tulis(keluar, 0);
        };
        return t;
    }();
    return &t;
}

// The id comes from the constructor's caller, who must pass the one given to ArgumenNavigasi if
// handlers are to match the two events.
const Tabel<IMemuat>* tabel_memuat() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IMemuat>, IMemuat>();
        t.get_IsErrorPage = [](IMemuat* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenMemuat>(p)->halaman_galat);
        };
        t.get_NavigationId = [](IMemuat* p, UINT64* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenMemuat>(p)->id);
        };
        return t;
    }();
    return &t;
}

}  // namespace

PermintaanSumber::PermintaanSumber(std::string u, std::string m)
    : ObjekTunggal(tabel_permintaan()), uri(std::move(u)), metode(std::move(m)) {}

// The stream gets an added reference, so the creator still owns and must release its own. A null
// stream is accepted and leaves the body empty.
TanggapanSumber::TanggapanSumber(IStream* i, int s, std::string a, std::string t)
    : ObjekTunggal(tabel_tanggapan()), isi(i, true), status(s), alasan(std::move(a)), tajuk(std::move(t)) {}

// The request is created here with one reference, owned by permintaan. The response starts out
// null, which is how the raiser can tell that no handler supplied one.
ArgumenSumber::ArgumenSumber(std::string uri, std::string metode, COREWEBVIEW2_WEB_RESOURCE_CONTEXT k)
    : ObjekTunggal(tabel_sumber()),
      permintaan(buat<PermintaanSumber>(std::move(uri), std::move(metode))),
      konteks(k) {}

ArgumenNavigasi::ArgumenNavigasi(std::string u, bool d, UINT64 i)
    : ObjekTunggal(tabel_navigasi()), uri(std::move(u)), dialihkan(d), id(i) {}

ArgumenJendelaBaru::ArgumenJendelaBaru(std::string u, bool o)
    : ObjekTunggal(tabel_jendela_baru()), uri(std::move(u)), oleh_pengguna(o) {}

ArgumenPesan::ArgumenPesan(std::string s, std::string j)
    : ObjekTunggal(tabel_pesan()), sumber(std::move(s)), json(std::move(j)) {}

ArgumenProsesGagal::ArgumenProsesGagal(COREWEBVIEW2_PROCESS_FAILED_KIND j)
    : ObjekTunggal(tabel_proses_gagal()), jenis(j) {}

ArgumenPerambanKeluar::ArgumenPerambanKeluar() : ObjekTunggal(tabel_peramban_keluar()) {}

ArgumenMemuat::ArgumenMemuat(bool g, UINT64 i) : ObjekTunggal(tabel_memuat()), halaman_galat(g), id(i) {}

}  // namespace tiruan
