#include "windows/aplikasi/tampilan_web.h"

#include <shlwapi.h>

#include <cstdio>

#include "inti/navigasi.h"
#include "inti/sumber_lokal.h"
#include "windows/aplikasi/dialog_runtime.h"
#include "windows/aplikasi/kunci_tampilan.h"
#include "windows/aplikasi/pegangan_aplikasi.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/peluncur.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {
namespace {

// What WebView2's loader answers when no runtime is installed for this user.
const HRESULT RUNTIME_HILANG = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

std::string dengan_kode(const char* teks, HRESULT hr) {
    char kode[16];
    std::snprintf(kode, sizeof kode, "0x%08lX", static_cast<unsigned long>(hr));
    return std::string(teks) + " (" + kode + ")";
}

// Registers an event handler and keeps the call that removes it.
template <class O, class H>
HRESULT daftarkan(DaftarAcara& acara, const PenunjukCom<O>& objek,
                  HRESULT (STDMETHODCALLTYPE O::*tambah)(H*, EventRegistrationToken*),
                  HRESULT (STDMETHODCALLTYPE O::*hapus)(EventRegistrationToken), const PenunjukCom<H>& penangan) {
    EventRegistrationToken token{};
    const HRESULT hr = (objek.get()->*tambah)(penangan.get(), &token);
    if (FAILED(hr)) return hr;
    acara.tambah([objek, hapus, token] { static_cast<void>((objek.get()->*hapus)(token)); });
    return S_OK;
}

}  // namespace

std::shared_ptr<TampilanWeb> TampilanWeb::mulai(Bahan bahan) {
    auto diri = std::make_shared<TampilanWeb>(std::move(bahan));
    std::weak_ptr<TampilanWeb> lemah = diri;
    auto penangan = buat_penangan<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        [lemah](HRESULT hasil, ICoreWebView2Environment* lingkungan) -> HRESULT {
            if (auto d = lemah.lock()) return d->lingkungan_siap(hasil, lingkungan);
            return S_OK;
        });
    const auto& folder = diri->bahan_.folder_profil;
    // No environment-options object: every option keeps WebView2's default.
    const HRESULT hr = CreateCoreWebView2EnvironmentWithOptions(nullptr, folder ? folder->c_str() : nullptr, nullptr,
                                                                penangan.get());
    if (FAILED(hr)) diri->lingkungan_gagal(hr);
    return diri;
}

TampilanWeb::TampilanWeb(Bahan bahan) : bahan_(std::move(bahan)), gerbang_(bahan_.skrip.size()) {}

TampilanWeb::~TampilanWeb() {
    acara_.lepas_semua();
    if (pengendali_) static_cast<void>(pengendali_->Close());
}

void TampilanWeb::gagal(const std::string& pesan, bool bisa_diulang) noexcept {
    if (sudah_gagal_) return;
    sudah_gagal_ = true;
    try {
        if (bahan_.gagal) bahan_.gagal(pesan, bisa_diulang);
    } catch (...) {
    }
}

void TampilanWeb::lingkungan_gagal(HRESULT hr) noexcept {
    if (hr != RUNTIME_HILANG) {
        gagal(dengan_kode("lingkungan WebView2 gagal dibuat", hr));
        return;
    }
    // The dialog has a message loop of its own, which must not run inside WebView2's
    // callback: the window shows it afterwards, and start-up fails once it is closed.
    std::weak_ptr<TampilanWeb> lemah = weak_from_this();
    const HWND induk = bahan_.induk;
    bool diserahkan = false;
    try {
        diserahkan = bahan_.nanti && bahan_.nanti([lemah, induk] {
            auto d = lemah.lock();
            if (!d || d->sudah_gagal_) return;
            tampilkan_dialog_runtime_hilang(induk);
            d->gagal("WebView2 Runtime tidak ditemukan.", false);
        });
    } catch (...) {
    }
    if (!diserahkan) gagal("WebView2 Runtime tidak ditemukan.", false);
}

HRESULT TampilanWeb::lingkungan_siap(HRESULT hasil, ICoreWebView2Environment* lingkungan) {
    if (FAILED(hasil) || lingkungan == nullptr) {
        lingkungan_gagal(FAILED(hasil) ? hasil : E_POINTER);
        return S_OK;
    }
    lingkungan->AddRef();
    lingkungan_.reset(lingkungan);
    std::weak_ptr<TampilanWeb> lemah = weak_from_this();
    auto penangan = buat_penangan<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [lemah](HRESULT hasil, ICoreWebView2Controller* pengendali) -> HRESULT {
            if (auto d = lemah.lock()) return d->pengendali_siap(hasil, pengendali);
            // The window went while WebView2 was still building the controller.
            if (pengendali) static_cast<void>(pengendali->Close());
            return S_OK;
        });
    const HRESULT hr = lingkungan_->CreateCoreWebView2Controller(bahan_.induk, penangan.get());
    if (FAILED(hr)) gagal(dengan_kode("pengendali WebView2 gagal dibuat", hr));
    return S_OK;
}

HRESULT TampilanWeb::pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali) {
    if (FAILED(hasil) || pengendali == nullptr) {
        gagal(dengan_kode("pengendali WebView2 gagal dibuat", FAILED(hasil) ? hasil : E_POINTER));
        return S_OK;
    }
    pengendali->AddRef();
    pengendali_.reset(pengendali);
    HRESULT hr = pengendali_->get_CoreWebView2(web_.put());
    if (FAILED(hr) || !web_) {
        gagal(dengan_kode("web view WebView2 tidak tersedia", FAILED(hr) ? hr : E_POINTER));
        return S_OK;
    }
    RECT klien{};
    if (GetClientRect(bahan_.induk, &klien)) atur_batas(klien);

    if (FAILED(hr = pasang_pengaturan()) || FAILED(hr = kunci_tampilan(web_, acara_))) {
        gagal(dengan_kode("pengaturan web view gagal dipasang", hr));
        return S_OK;
    }
    if (FAILED(hr = pasang_sumber_lokal()) || FAILED(hr = pasang_navigasi()) || FAILED(hr = pasang_jembatan()) ||
        FAILED(hr = pasang_pemulihan())) {
        gagal(dengan_kode("acara web view gagal didaftarkan", hr));
        return S_OK;
    }
    tambah_skrip();
    beri_fokus();
    return S_OK;
}

HRESULT TampilanWeb::pasang_pengaturan() {
    PenunjukCom<ICoreWebView2Settings> pengaturan;
    HRESULT hr = web_->get_Settings(pengaturan.put());
    if (FAILED(hr)) return hr;
    if (!pengaturan) return E_POINTER;
    if (FAILED(hr = pengaturan->put_IsWebMessageEnabled(TRUE))) return hr;
    if (FAILED(hr = pengaturan->put_AreHostObjectsAllowed(FALSE))) return hr;
#ifdef NDEBUG
    if (FAILED(hr = pengaturan->put_AreDevToolsEnabled(FALSE))) return hr;
#endif
    PenunjukCom<ICoreWebView2Settings2> pengaturan2;
    hr = pengaturan->QueryInterface(IID_ICoreWebView2Settings2, reinterpret_cast<void**>(pengaturan2.put()));
    if (FAILED(hr)) return hr;
    return pengaturan2->put_UserAgent(ke_utf16(bahan_.agen_pengguna).c_str());
}

HRESULT TampilanWeb::pasang_sumber_lokal() {
    const std::wstring filter = ke_utf16(filter_sumber_lokal(*bahan_.konfigurasi));
    PenunjukCom<ICoreWebView2_22> web22;
    HRESULT hr;
    if (SUCCEEDED(web_->QueryInterface(IID_ICoreWebView2_22, reinterpret_cast<void**>(web22.put()))) && web22) {
        // Every kind of request source, so that no request for the local host ever leaves
        // the web view for the loopback address that *.localhost resolves to.
        hr = web22->AddWebResourceRequestedFilterWithRequestSourceKinds(
            filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
        if (FAILED(hr)) return hr;
        acara_.tambah([web22, filter] {
            static_cast<void>(web22->RemoveWebResourceRequestedFilterWithRequestSourceKinds(
                filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL,
                COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL));
        });
    } else {
        // A runtime older than the source-kinds filter: documents only, which is all the
        // local content serves.
        hr = web_->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
        if (FAILED(hr)) return hr;
        auto web = web_;
        acara_.tambah([web, filter] {
            static_cast<void>(web->RemoveWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL));
        });
    }

    auto penangan = buat_penangan<ICoreWebView2WebResourceRequestedEventHandler>(
        [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr || !lingkungan_) return E_POINTER;
            PenunjukCom<ICoreWebView2WebResourceRequest> permintaan;
            HRESULT hr = argumen->get_Request(permintaan.put());
            if (FAILED(hr)) return hr;
            TeksCom uri;
            if (FAILED(hr = permintaan->get_Uri(uri.put()))) return hr;
            const JawabanLokal jawaban = jawab_sumber_lokal(*bahan_.konfigurasi, ke_utf8(uri.get()));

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
            hr = lingkungan_->CreateWebResourceResponse(isi.get(), status, alasan.c_str(), tajuk.c_str(),
                                                        tanggapan.put());
            if (FAILED(hr)) return hr;
            return argumen->put_Response(tanggapan.get());
        });
    return daftarkan(acara_, web_, &ICoreWebView2::add_WebResourceRequested,
                     &ICoreWebView2::remove_WebResourceRequested, penangan);
}

HRESULT TampilanWeb::pasang_navigasi() {
    // Every top-level navigation, redirects included; sub-frames are not asked.
    auto mulai_navigasi = buat_penangan<ICoreWebView2NavigationStartingEventHandler>(
        [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            // Refused until decided, so that a failure on the way leaves the window where it is.
            HRESULT hr = argumen->put_Cancel(TRUE);
            if (FAILED(hr)) return hr;
            TeksCom uri;
            if (FAILED(hr = argumen->get_Uri(uri.put()))) return hr;
            const auto keputusan = putuskan_navigasi(*bahan_.konfigurasi, ke_utf8(uri.get()));
            if (keputusan.izinkan) return argumen->put_Cancel(FALSE);
            // The launcher may wait on Windows and the handler's program: it runs once this
            // callback has returned. Its outcome changes nothing here.
            if (keputusan.diluncurkan && bahan_.nanti)
                static_cast<void>(bahan_.nanti([alamat = *keputusan.diluncurkan] {
                    static_cast<void>(luncurkan_di_luar(alamat));
                }));
            return S_OK;
        });
    HRESULT hr = daftarkan(acara_, web_, &ICoreWebView2::add_NavigationStarting, &ICoreWebView2::remove_NavigationStarting,
                           mulai_navigasi);
    if (FAILED(hr)) return hr;

    // Handled with no new window: nothing opens and nothing is launched.
    auto jendela_baru = buat_penangan<ICoreWebView2NewWindowRequestedEventHandler>(
        [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            return argumen->put_Handled(TRUE);
        });
    return daftarkan(acara_, web_, &ICoreWebView2::add_NewWindowRequested, &ICoreWebView2::remove_NewWindowRequested,
                     jendela_baru);
}

HRESULT TampilanWeb::pasang_jembatan() {
    auto penangan = buat_penangan<ICoreWebView2WebMessageReceivedEventHandler>(
        [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            TeksCom pesan;
            HRESULT hr = argumen->get_WebMessageAsJson(pesan.put());
            if (FAILED(hr)) return hr;
            // The document that sent it: the access rules judge this, not the page's word.
            TeksCom sumber;
            if (FAILED(hr = argumen->get_Source(sumber.put()))) return hr;
            // The answer belongs to the document that asked: one that arrives after another
            // document has begun is dropped.
            bahan_.jembatan->terima(ke_utf8(pesan.get()), std::string_view("utama"), ke_utf8(sumber.get()),
                                    bahan_.pengirim());
            return S_OK;
        });
    return daftarkan(acara_, web_, &ICoreWebView2::add_WebMessageReceived, &ICoreWebView2::remove_WebMessageReceived,
                     penangan);
}

HRESULT TampilanWeb::pasang_pemulihan() {
    // Raised before anything of a new top-level document loads, its scripts included, so no
    // message of the new document can come before it.
    auto dokumen = buat_penangan<ICoreWebView2ContentLoadingEventHandler>(
        [this](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*) -> HRESULT {
            if (bahan_.dokumen_baru) bahan_.dokumen_baru();
            return S_OK;
        });
    HRESULT hr = daftarkan(acara_, web_, &ICoreWebView2::add_ContentLoading, &ICoreWebView2::remove_ContentLoading,
                           dokumen);
    if (FAILED(hr)) return hr;

    // A page whose render process is gone shows an error page, and a web view whose browser
    // process is gone shows nothing at all: either way the cashier must not be left there.
    // Other processes (GPU, utilities) WebView2 starts again by itself.
    auto gagal_proses = buat_penangan<ICoreWebView2ProcessFailedEventHandler>(
        [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* argumen) -> HRESULT {
            if (argumen == nullptr) return E_POINTER;
            COREWEBVIEW2_PROCESS_FAILED_KIND jenis{};
            const HRESULT hr = argumen->get_ProcessFailedKind(&jenis);
            if (FAILED(hr)) return hr;
            bool peramban;
            switch (jenis) {
                case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
                    peramban = true;
                    break;
                case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
                case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
                    peramban = false;
                    break;
                default:
                    return S_OK;
            }
            // Recovery closes this web view or navigates it: never inside its own callback.
            if (bahan_.nanti && bahan_.proses_gagal)
                static_cast<void>(bahan_.nanti([f = bahan_.proses_gagal, peramban] { f(peramban); }));
            return S_OK;
        });
    return daftarkan(acara_, web_, &ICoreWebView2::add_ProcessFailed, &ICoreWebView2::remove_ProcessFailed,
                     gagal_proses);
}

void TampilanWeb::tambah_skrip() {
    std::weak_ptr<TampilanWeb> lemah = weak_from_this();
    for (const auto& skrip : bahan_.skrip) {
        auto penangan = buat_penangan<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
            [lemah](HRESULT hasil, LPCWSTR) -> HRESULT {
                if (auto d = lemah.lock()) d->skrip_selesai(SUCCEEDED(hasil));
                return S_OK;
            });
        // WebView2 runs these in the order they were added, before the document's own.
        if (FAILED(web_->AddScriptToExecuteOnDocumentCreated(ke_utf16(skrip).c_str(), penangan.get())))
            skrip_selesai(false);
        if (sudah_gagal_) return;
    }
}

void TampilanWeb::skrip_selesai(bool berhasil) noexcept {
    switch (gerbang_.selesai(berhasil)) {
        case GerbangSkrip::Langkah::tunggu:
            return;
        case GerbangSkrip::Langkah::gagal:
            gagal("skrip awal dokumen gagal ditambahkan");
            return;
        case GerbangSkrip::Langkah::buka:
            break;
    }
    buka_halaman_lokal();
}

void TampilanWeb::buka_halaman_lokal() noexcept {
    if (!web_) return;
    try {
        const HRESULT hr = web_->Navigate(ke_utf16(alamat_awal(*bahan_.konfigurasi)).c_str());
        if (FAILED(hr)) gagal(dengan_kode("halaman sambungan gagal dibuka", hr));
    } catch (...) {
        gagal("halaman sambungan gagal dibuka");
    }
}

void TampilanWeb::atur_batas(const RECT& klien) noexcept {
    if (pengendali_) static_cast<void>(pengendali_->put_Bounds(klien));
}

void TampilanWeb::induk_berpindah() noexcept {
    if (pengendali_) static_cast<void>(pengendali_->NotifyParentWindowPositionChanged());
}

void TampilanWeb::beri_fokus() noexcept {
    if (pengendali_) static_cast<void>(pengendali_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC));
}

void TampilanWeb::atur_terlihat(bool terlihat) noexcept {
    if (pengendali_) static_cast<void>(pengendali_->put_IsVisible(terlihat ? TRUE : FALSE));
}

void TampilanWeb::kirim_jawaban(const std::string& json) noexcept {
    if (!web_) return;
    try {
        // A failed post means the page is gone; its promise goes with it.
        static_cast<void>(web_->PostWebMessageAsJson(ke_utf16(json).c_str()));
    } catch (...) {
    }
}

}  // namespace pelanto
