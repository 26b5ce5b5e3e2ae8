#include "tampilan.h"

#include <random>

#include "argumen_acara.h"
#include "lingkungan.h"
#include "pengaturan.h"
#include "skrip_webview.h"
#include "teks.h"

namespace tiruan {
namespace {

using I = ICoreWebView2;
const HRESULT KEADAAN_SALAH = HRESULT_FROM_WIN32(ERROR_INVALID_STATE);

std::string nama_acak(const char* awalan) {
    static std::mt19937_64 acak{std::random_device{}()};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%016llx", awalan, static_cast<unsigned long long>(acak()));
    return buf;
}

std::string base64(const std::string& data) {
    static const char abjad[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string hasil;
    hasil.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                           static_cast<unsigned char>(data[i + 2]);
        hasil += abjad[(v >> 18) & 63];
        hasil += abjad[(v >> 12) & 63];
        hasil += abjad[(v >> 6) & 63];
        hasil += abjad[v & 63];
    }
    if (i < data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        hasil += abjad[(v >> 18) & 63];
        hasil += abjad[(v >> 12) & 63];
        hasil += i + 1 < data.size() ? abjad[(v >> 6) & 63] : '=';
        hasil += '=';
    }
    return hasil;
}

// What the stream holds from its current position on.
std::string baca_aliran(IStream* aliran) {
    std::string isi;
    if (aliran == nullptr) return isi;
    char buf[16384];
    for (;;) {
        ULONG dibaca = 0;
        const HRESULT hr = aliran->lpVtbl->Read(aliran, buf, sizeof buf, &dibaca);
        if (FAILED(hr)) break;
        isi.append(buf, dibaca);
        if (hr == S_FALSE || dibaca == 0) break;
    }
    return isi;
}

// "Name: value" lines, CRLF or LF apart, as Fetch wants them.
Json tajuk_fetch(const std::string& tajuk) {
    Json hasil = Json::array();
    std::size_t awal = 0;
    while (awal < tajuk.size()) {
        auto akhir = tajuk.find('\n', awal);
        if (akhir == std::string::npos) akhir = tajuk.size();
        std::string baris = tajuk.substr(awal, akhir - awal);
        if (!baris.empty() && baris.back() == '\r') baris.pop_back();
        const auto titik_dua = baris.find(':');
        if (titik_dua != std::string::npos) {
            std::string nilai = baris.substr(titik_dua + 1);
            while (!nilai.empty() && nilai.front() == ' ') nilai.erase(0, 1);
            hasil.push_back({{"name", baris.substr(0, titik_dua)}, {"value", nilai}});
        }
        awal = akhir + 1;
    }
    return hasil;
}

COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks_dari(const std::string& jenis) {
    static const std::map<std::string, COREWEBVIEW2_WEB_RESOURCE_CONTEXT> peta{
        {"Document", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT},
        {"Stylesheet", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_STYLESHEET},
        {"Image", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE},
        {"Media", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MEDIA},
        {"Font", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FONT},
        {"Script", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT},
        {"XHR", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_XML_HTTP_REQUEST},
        {"Fetch", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH},
        {"TextTrack", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_TEXT_TRACK},
        {"EventSource", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_EVENT_SOURCE},
        {"WebSocket", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_WEBSOCKET},
        {"Manifest", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MANIFEST},
        {"SignedExchange", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SIGNED_EXCHANGE},
        {"Ping", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_PING},
        {"CSPViolationReport", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_CSP_VIOLATION_REPORT},
    };
    const auto it = peta.find(jenis);
    return it == peta.end() ? COREWEBVIEW2_WEB_RESOURCE_CONTEXT_OTHER : it->second;
}

// WebView2's filter wildcards: '*' any run of characters, '?' one character.
bool cocok_pola(const char* pola, const char* teks) {
    const char* bintang = nullptr;
    const char* lanjut = nullptr;
    while (*teks) {
        if (*pola == '*') {
            bintang = pola++;
            lanjut = teks;
        } else if (*pola == '?' || *pola == *teks) {
            ++pola;
            ++teks;
        } else if (bintang) {
            pola = bintang + 1;
            teks = ++lanjut;
        } else {
            return false;
        }
    }
    while (*pola == '*') ++pola;
    return *pola == '\0';
}

std::string skema(const std::string& url) {
    const auto titik_dua = url.find(':');
    if (titik_dua == std::string::npos) return {};
    std::string s = url.substr(0, titik_dua);
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Schemes whose navigations Chromium starts without a network request that Fetch could
// pause, and that are not Chromium's own business (script, in-memory documents).
bool tanpa_permintaan(const std::string& url) {
    const std::string s = skema(url);
    return !(s.empty() || s == "http" || s == "https" || s == "about" || s == "data" || s == "blob" ||
             s == "javascript" || s == "chrome-error");
}

#define TIRUAN_ACARA(nama, anggota, H)                                                          \
    t.add_##nama = [](I* p, H* penangan, EventRegistrationToken* token) -> HRESULT {            \
        return lindungi([&] { return dari<Tampilan>(p)->anggota.tambah(penangan, token); });    \
    };                                                                                          \
    t.remove_##nama = [](I* p, EventRegistrationToken token) -> HRESULT {                       \
        return dari<Tampilan>(p)->anggota.hapus(token);                                         \
    }

const Tabel<I>* tabel() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<I>, I>();
        TIRUAN_ACARA(NavigationStarting, navigasi_mulai, ICoreWebView2NavigationStartingEventHandler);
        TIRUAN_ACARA(ContentLoading, memuat_konten, ICoreWebView2ContentLoadingEventHandler);
        TIRUAN_ACARA(ProcessFailed, proses_gagal, ICoreWebView2ProcessFailedEventHandler);
        TIRUAN_ACARA(NewWindowRequested, jendela_baru_diminta, ICoreWebView2NewWindowRequestedEventHandler);
        TIRUAN_ACARA(WebResourceRequested, sumber_diminta, ICoreWebView2WebResourceRequestedEventHandler);
        TIRUAN_ACARA(WebMessageReceived, pesan_diterima, ICoreWebView2WebMessageReceivedEventHandler);
        t.get_Settings = [](I* p, ICoreWebView2Settings** keluar) -> HRESULT {
            if (keluar == nullptr) return E_POINTER;
            Pengaturan* s = dari<Tampilan>(p)->pengaturan();
            s->tambah_ref();
            *keluar = reinterpret_cast<ICoreWebView2Settings*>(s->com());
            return S_OK;
        };
        t.get_Source = [](I* p, LPWSTR* keluar) -> HRESULT { return serahkan_teks(dari<Tampilan>(p)->sumber(), keluar); };
        t.Navigate = [](I* p, LPCWSTR uri) -> HRESULT {
            if (uri == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->navigasi(ke_utf8(uri)); });
        };
        t.AddScriptToExecuteOnDocumentCreated =
            [](I* p, LPCWSTR skrip, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* h) -> HRESULT {
            if (skrip == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->tambah_skrip(ke_utf8(skrip), h); });
        };
        t.PostWebMessageAsJson = [](I* p, LPCWSTR json) -> HRESULT {
            if (json == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->kirim_pesan(ke_utf8(json)); });
        };
        t.PostWebMessageAsString = [](I* p, LPCWSTR teks) -> HRESULT {
            if (teks == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->kirim_pesan(Json(ke_utf8(teks)).dump()); });
        };
        t.AddWebResourceRequestedFilter = [](I* p, LPCWSTR pola, COREWEBVIEW2_WEB_RESOURCE_CONTEXT k) -> HRESULT {
            if (pola == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->tambah_filter(ke_utf8(pola), k); });
        };
        t.RemoveWebResourceRequestedFilter = [](I* p, LPCWSTR pola, COREWEBVIEW2_WEB_RESOURCE_CONTEXT k) -> HRESULT {
            if (pola == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->hapus_filter(ke_utf8(pola), k); });
        };
        return t;
    }();
    return &t;
}

#undef TIRUAN_ACARA

}  // namespace

Tampilan::Tampilan(Bahan bahan)
    : ObjekTunggal(tabel()),
      menu_konteks(this, tabel()),
      bahan_(std::move(bahan)),
      lingkungan_com_(bahan_.lingkungan->ambil()),
      ikatan_(nama_acak("__tiruanKirim")),
      terima_(nama_acak("__tiruanTerima")) {
    pengaturan_ = new Pengaturan(
        [this](const std::string& agen) {
            kirim("Emulation.setUserAgentOverride", {{"userAgent", agen}});
        },
        [this](bool nyala) { kirim("Emulation.setScriptExecutionDisabled", {{"value", !nyala}}); });
    bahan_.lingkungan->daftar(this);
    bahan_.cdp->dengar(bahan_.sesi, [this](const std::string& metode, const Json& p) { saat_acara(metode, p); });
}

Tampilan::~Tampilan() {
    henti_jaga();
    bahan_.cdp->lupakan(bahan_.sesi);
    bahan_.lingkungan->lupakan(this);
    pengaturan_->terapkan_agen = nullptr;
    pengaturan_->terapkan_skrip = nullptr;
    pengaturan_->lepas_ref();
}

Pengaturan* Tampilan::pengaturan() noexcept { return pengaturan_; }

void* Tampilan::cari_antarmuka(REFIID iid) noexcept {
    if (IsEqualIID(iid, IID_ICoreWebView2_11)) return menu_konteks.antarmuka();
    return ObjekTunggal::cari_antarmuka(iid);
}

void Tampilan::kirim(const std::string& metode, Json p, SambunganCdp::Jawaban jawab) {
    bahan_.cdp->kirim(metode, std::move(p), bahan_.sesi, std::move(jawab));
}

void Tampilan::siapkan(std::function<void(HRESULT)> selesai) {
    struct Hitung {
        int sisa = 0;
        bool gagal = false;
        std::function<void(HRESULT)> selesai;
    };
    auto hitung = std::make_shared<Hitung>();
    Com<I> diri = ambil();
    // The watch starts once the page runs: a page still waiting for its set-up answers no probe.
    hitung->selesai = [diri, selesai = std::move(selesai)](HRESULT hr) {
        if (SUCCEEDED(hr)) dari<Tampilan>(diri.get())->mulai_jaga();
        selesai(hr);
    };
    auto langkah = [&](const std::string& metode, Json p, std::function<void(const Json&)> pakai = {}) {
        ++hitung->sisa;
        kirim(metode, std::move(p), [hitung, diri, pakai, metode](const Json* hasil, const std::string& galat) {
            if (hasil == nullptr) {
                hitung->gagal = true;
                tulis_stderr(metode + " failed: " + galat);
            }
            else if (pakai) pakai(*hasil);
            if (--hitung->sisa == 0) hitung->selesai(hitung->gagal ? E_FAIL : S_OK);
        });
    };
    langkah("Page.enable", Json::object());
    langkah("Runtime.enable", Json::object());
    langkah("Inspector.enable", Json::object());
    langkah("Page.getFrameTree", Json::object(), [this](const Json& hasil) {
        frame_utama_ = hasil["frameTree"]["frame"].value("id", std::string());
    });
    langkah("Runtime.addBinding", {{"name", ikatan_}});
    langkah("Page.addScriptToEvaluateOnNewDocument", {{"source", skrip_webview(ikatan_, terima_)}});
    langkah("Runtime.addBinding", menu_konteks.ikatan());
    langkah("Page.addScriptToEvaluateOnNewDocument", menu_konteks.skrip());
    perbarui_fetch();
    langkah("Runtime.runIfWaitingForDebugger", Json::object());
}

void Tampilan::perbarui_fetch() {
    // Every document request pauses, for NavigationStarting; the filters add theirs.
    Json pola = Json::array({{{"urlPattern", "*"}, {"resourceType", "Document"}, {"requestStage", "Request"}}});
    for (const auto& f : filter_) {
        Json satu{{"urlPattern", f.pola}, {"requestStage", "Request"}};
        pola.push_back(satu);
    }
    kirim("Fetch.enable", {{"patterns", pola}});
}

namespace {
std::map<UINT_PTR, Tampilan*>& pewaktu_jaga() {  // UI thread only
    static std::map<UINT_PTR, Tampilan*> peta;
    return peta;
}
}  // namespace

void Tampilan::mulai_jaga() {
    if (pewaktu_jaga_ != 0 || !hidup()) return;
    // A thread timer: the program's own message loop runs it, as it runs WebView2's events.
    pewaktu_jaga_ = SetTimer(nullptr, 0, static_cast<UINT>(JEDA_JAGA.count()), &Tampilan::detak_jaga);
    if (pewaktu_jaga_ != 0) pewaktu_jaga()[pewaktu_jaga_] = this;
}

void Tampilan::henti_jaga() noexcept {
    if (pewaktu_jaga_ == 0) return;
    KillTimer(nullptr, pewaktu_jaga_);
    pewaktu_jaga().erase(pewaktu_jaga_);
    pewaktu_jaga_ = 0;
    uji_->keluar = false;
    ++uji_->ke;  // an answer still to come belongs to no probe
}

void CALLBACK Tampilan::detak_jaga(HWND, UINT, UINT_PTR id, DWORD) noexcept {
    try {
        const auto it = pewaktu_jaga().find(id);
        if (it == pewaktu_jaga().end()) return;
        Com<I> tetap(it->second->com(), true);
        it->second->jaga();
    } catch (...) {
    }
}

void Tampilan::jaga() {
    if (!hidup()) return henti_jaga();
    const auto sekarang = std::chrono::steady_clock::now();
    if (uji_->keluar) {
        if (sekarang - uji_sejak_ < BATAS_JAWAB || sekarang - lapor_terakhir_ < JEDA_LAPOR_MACET) return;
        lapor_terakhir_ = sekarang;
        if (bahan_.catat_macet) tulis_stderr("unresponsive");
        auto argumen = buat<ArgumenProsesGagal>(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE);
        proses_gagal.panggil(com(), argumen.get());
        return;
    }
    // Any answer, an error included (a document going away), means the page's thread answered.
    uji_->keluar = true;
    uji_sejak_ = sekarang;
    kirim("Runtime.evaluate", {{"expression", "0"}},
          [uji = uji_, ke = ++uji_->ke](const Json*, const std::string&) {
              if (uji->ke == ke) uji->keluar = false;
          });
}

void Tampilan::tutup() noexcept {
    if (tertutup_) return;
    tertutup_ = true;
    henti_jaga();
    bahan_.cdp->lupakan(bahan_.sesi);
    if (!bahan_.cdp->putus()) {
        const auto batas = std::chrono::milliseconds(3000);
        static_cast<void>(bahan_.cdp->kirim_tunggu("Target.closeTarget", {{"targetId", bahan_.target}}, {}, batas));
        static_cast<void>(
            bahan_.cdp->kirim_tunggu("Target.disposeBrowserContext", {{"browserContextId", bahan_.konteks}}, {}, batas));
    }
    navigasi_mulai.kosongkan();
    memuat_konten.kosongkan();
    proses_gagal.kosongkan();
    jendela_baru_diminta.kosongkan();
    sumber_diminta.kosongkan();
    pesan_diterima.kosongkan();
    menu_konteks.kosongkan();
}

void Tampilan::peramban_hilang() noexcept {
    if (tertutup_) return;
    try {
        auto argumen = buat<ArgumenProsesGagal>(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
        proses_gagal.panggil(com(), argumen.get());
    } catch (...) {
    }
}

bool Tampilan::jendela_baru(const std::string& uri) noexcept {
    if (!hidup()) return true;
    try {
        auto argumen = buat<ArgumenJendelaBaru>(uri, true);
        jendela_baru_diminta.panggil(com(), argumen.get());
        return dari<ArgumenJendelaBaru>(argumen.get())->ditangani;
    } catch (...) {
        return true;
    }
}

HRESULT Tampilan::tambah_skrip(const std::string& skrip,
                               ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* h) {
    if (!hidup()) return KEADAAN_SALAH;
    Com<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> penangan(h, true);
    if (bahan_.skrip_gagal) {
        bahan_.lingkungan->antrean().kirim([penangan] {
            if (penangan) penangan->lpVtbl->Invoke(penangan.get(), E_FAIL, nullptr);
        });
        return S_OK;
    }
    kirim("Page.addScriptToEvaluateOnNewDocument", {{"source", skrip}},
          [penangan](const Json* hasil, const std::string&) {
              if (!penangan) return;
              if (hasil == nullptr) {
                  penangan->lpVtbl->Invoke(penangan.get(), E_FAIL, nullptr);
                  return;
              }
              const std::wstring id = ke_utf16(hasil->value("identifier", std::string()));
              penangan->lpVtbl->Invoke(penangan.get(), S_OK, id.c_str());
          });
    return S_OK;
}

HRESULT Tampilan::navigasi(const std::string& uri) {
    if (!hidup()) return KEADAAN_SALAH;
    if (skema(uri).empty()) return E_INVALIDARG;
    kirim("Page.navigate", {{"url", uri}});
    return S_OK;
}

HRESULT Tampilan::kirim_pesan(const std::string& json) {
    if (!Json::accept(json)) return E_INVALIDARG;
    if (!hidup()) return KEADAAN_SALAH;
    // The text is JSON, hence a JavaScript expression; the receiver turns it into the
    // event's data.
    kirim("Runtime.evaluate", {{"expression", "(() => { const f = globalThis['" + terima_ + "']; if (f) f(" + json + "); })()"}});
    return S_OK;
}

HRESULT Tampilan::tambah_filter(const std::string& pola, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks) {
    if (!hidup()) return KEADAAN_SALAH;
    filter_.push_back({pola, konteks});
    perbarui_fetch();
    return S_OK;
}

HRESULT Tampilan::hapus_filter(const std::string& pola, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks) {
    const auto n = std::erase_if(filter_, [&](const Filter& f) { return f.pola == pola && f.konteks == konteks; });
    if (n == 0) return E_INVALIDARG;
    if (hidup()) perbarui_fetch();
    return S_OK;
}

bool Tampilan::cocok_filter(const std::string& url, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks) const {
    for (const auto& f : filter_)
        if ((f.konteks == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL || f.konteks == konteks) &&
            cocok_pola(f.pola.c_str(), url.c_str()))
            return true;
    return false;
}

UINT64 Tampilan::id_navigasi(const std::string& id_jaringan) {
    if (id_jaringan.empty()) return navigasi_berikut_++;
    auto [it, baru] = navigasi_.try_emplace(id_jaringan, navigasi_berikut_);
    if (baru) ++navigasi_berikut_;
    return it->second;
}

void Tampilan::saat_acara(const std::string& metode, const Json& p) {
    if (tertutup_) return;
    if (menu_konteks.saat_acara(metode, p, com(), url_, pengaturan_->menu_konteks)) return;
    if (metode == "Fetch.requestPaused") {
        permintaan_dijeda(p);
    } else if (metode == "Page.frameNavigated") {
        const Json& frame = p["frame"];
        if (frame.contains("parentId") || frame.value("id", std::string()) != frame_utama_) return;
        url_ = frame.value("url", std::string()) + frame.value("urlFragment", std::string());
        // A new document, maybe in a new render process: a probe of the old one answers no more.
        uji_->keluar = false;
        ++uji_->ke;
        const bool galat = frame.contains("unreachableUrl");
        auto argumen = buat<ArgumenMemuat>(galat, id_navigasi(frame.value("loaderId", std::string())));
        memuat_konten.panggil(com(), argumen.get());
    } else if (metode == "Page.loadEventFired") {
        if (!riwayat_dimulai_ && url_ != "about:blank") {
            // The blank page the target was made with is no entry of WebView2's history: the
            // first document of the web view is where going back ends. By its load event its
            // entry is surely committed, so nothing is left but it.
            riwayat_dimulai_ = true;
            kirim("Page.resetNavigationHistory", Json::object());
        }
    } else if (metode == "Page.navigatedWithinDocument") {
        if (p.value("frameId", std::string()) == frame_utama_) url_ = p.value("url", url_);
    } else if (metode == "Page.frameRequestedNavigation") {
        // Schemes that make no request reach no Fetch pause; they are raised here only, so
        // that no http(s) navigation is raised twice. Chromium hands these to no program
        // of its own when headless, so a cancel has nothing to stop.
        const std::string url = p.value("url", std::string());
        if (p.value("frameId", std::string()) != frame_utama_ || p.value("disposition", "currentTab") != "currentTab" ||
            !tanpa_permintaan(url))
            return;
        auto argumen = buat<ArgumenNavigasi>(url, false, navigasi_berikut_++);
        navigasi_mulai.panggil(com(), argumen.get());
    } else if (metode == "Runtime.executionContextCreated") {
        const Json& k = p["context"];
        const Json aux = k.value("auxData", Json::object());
        if (aux.value("isDefault", false) && aux.value("frameId", std::string()) == frame_utama_)
            konteks_utama_ = k.value("id", 0LL);
    } else if (metode == "Runtime.executionContextDestroyed") {
        if (p.value("executionContextId", -1LL) == konteks_utama_) konteks_utama_ = 0;
    } else if (metode == "Runtime.executionContextsCleared") {
        konteks_utama_ = 0;
    } else if (metode == "Runtime.bindingCalled") {
        // Only the top-level document's messages reach the web view's event, as in WebView2.
        if (p.value("name", std::string()) != ikatan_ || konteks_utama_ == 0 ||
            p.value("executionContextId", -1LL) != konteks_utama_ || !pengaturan_->pesan_web)
            return;
        auto argumen = buat<ArgumenPesan>(url_, p.value("payload", std::string()));
        pesan_diterima.panggil(com(), argumen.get());
    } else if (metode == "Inspector.targetCrashed") {
        uji_->keluar = false;
        ++uji_->ke;
        auto argumen = buat<ArgumenProsesGagal>(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
        proses_gagal.panggil(com(), argumen.get());
    }
}

void Tampilan::permintaan_dijeda(const Json& p) {
    const std::string id = p.value("requestId", std::string());
    const Json& permintaan = p["request"];
    const std::string url = permintaan.value("url", std::string()) + permintaan.value("urlFragment", std::string());
    const std::string jenis = p.value("resourceType", std::string());
    if (jenis == "Document" && p.value("frameId", std::string()) == frame_utama_) {
        std::string id_jaringan = p.value("networkId", std::string());
        if (p.contains("redirectedRequestId")) {
            const auto asal = navigasi_.find(p["redirectedRequestId"].get<std::string>());
            if (asal != navigasi_.end()) navigasi_[id_jaringan] = asal->second;
        }
        auto argumen = buat<ArgumenNavigasi>(url, p.contains("redirectedRequestId"), id_navigasi(id_jaringan));
        navigasi_mulai.panggil(com(), argumen.get());
        if (tertutup_) return;
        if (dari<ArgumenNavigasi>(argumen.get())->batal) {
            // Aborted leaves the page where it was, with no error page.
            kirim("Fetch.failRequest", {{"requestId", id}, {"errorReason", "Aborted"}});
            return;
        }
    }
    const auto konteks = konteks_dari(jenis);
    if (cocok_filter(url, konteks) && !sumber_diminta.kosong()) {
        auto argumen = buat<ArgumenSumber>(url, permintaan.value("method", std::string("GET")), konteks);
        sumber_diminta.panggil(com(), argumen.get());
        if (tertutup_) return;
        auto* a = dari<ArgumenSumber>(argumen.get());
        if (a->tanggapan && penuhi(id, a->tanggapan.get())) return;
    }
    kirim("Fetch.continueRequest", {{"requestId", id}});
}

bool Tampilan::penuhi(const std::string& id, ICoreWebView2WebResourceResponse* tanggapan) {
    auto* t = dari<TanggapanSumber>(tanggapan);
    Json p{{"requestId", id},
           {"responseCode", t->status},
           {"responseHeaders", tajuk_fetch(t->tajuk)},
           {"body", base64(baca_aliran(t->isi.get()))}};
    if (!t->alasan.empty()) p["responsePhrase"] = t->alasan;
    kirim("Fetch.fulfillRequest", std::move(p));
    return true;
}

}  // namespace tiruan
