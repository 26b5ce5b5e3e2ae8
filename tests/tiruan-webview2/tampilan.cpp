/*
 * Imitates WebView2's core view on top of one Chromium target, turning COM calls into DevTools
 * protocol commands and the protocol's events back into WebView2 events. A host call enters
 * through a static method table and is passed to a member, which sends a command; events come back
 * through saat_acara, which updates the view's state and raises the handlers. siapkan has to run
 * first, because it enables the protocol domains and learns the main frame's id. A navigation's id
 * and address are shared between the paused request, the commit and the load event. A handler may
 * close the view while it runs, which is why the closed state is tested again after many of the
 * raised events.
 */
#include "tampilan.h"

#include <cstring>
#include <utility>

#include "argumen_acara.h"
#include "argumen_halaman.h"
#include "base64.h"
#include "lingkungan.h"
#include "pengaturan.h"
#include "pengendali.h"
#include "skrip_webview.h"
#include "teks.h"

namespace tiruan {
namespace {

using I = ICoreWebView2;
// The answer to a call when hidup() is false, and to a preview when the view has no controller.
const HRESULT KEADAAN_SALAH = HRESULT_FROM_WIN32(ERROR_INVALID_STATE);


// What the stream holds from its current position on.
std::string baca_aliran(IStream* aliran) {
    std::string isi;
    if (aliran == nullptr) return isi;
    char buf[16384];
    for (;;) {
        ULONG dibaca = 0;
        const HRESULT hr = aliran->lpVtbl->Read(aliran, buf, sizeof buf, &dibaca);
        // Bytes read before a failure are kept and returned.
        if (FAILED(hr)) break;
        isi.append(buf, dibaca);
        // S_FALSE may come together with a last short run of bytes, so they are appended before
        // this test ends the loop.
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
        // The last line may lack its line feed; awal then becomes the size plus one, which ends
        // the loop.
        if (akhir == std::string::npos) akhir = tajuk.size();
        std::string baris = tajuk.substr(awal, akhir - awal);
        if (!baris.empty() && baris.back() == '\r') baris.pop_back();
        // Only the first colon divides, so "Range: a:b" gives the name "Range" and the value
        // "a:b". A line without a colon is dropped, which also takes care of empty lines.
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

// Translates the protocol's resourceType into WebView2's context. The table is built once, on the
// first call; a type it does not list becomes OTHER instead of an error.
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
    // Matching with a single point of return: bintang is the last star seen, lanjut the place in
    // the text where its run currently ends. On a mismatch the star takes one more character and
    // matching resumes behind it. With "a*c" on "abcbc" the star first takes "b"; after the "c"
    // the pattern is used up but text is left, so the star grows until it holds "bcb" and the last
    // "c" matches.
    const char* bintang = nullptr;
    const char* lanjut = nullptr;
    while (*teks) {
        // The star is tested before the literal comparison, so a '*' in the text cannot use up the
        // pattern's star as an ordinary character.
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
    // Trailing stars match the empty run; anything else left over means the text ended too early.
    return *pola == '\0';
}

std::string skema(const std::string& url) {
    // The result is in lower case so that callers can compare it directly: "HTTPS:" gives "https".
    // An address without a colon gives an empty string, which navigasi refuses and
    // tanpa_permintaan answers with false.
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
    // "mailto:x" gives true; "https:" and "data:" addresses and anything without a scheme give
    // false.
    const std::string s = skema(url);
    return !(s.empty() || s == "http" || s == "https" || s == "about" || s == "data" || s == "blob" ||
             s == "javascript" || s == "chrome-error");
}

// Fills the add_ and remove_ slots of one event. The lambdas capture nothing, as they must to
// become plain function pointers, and find their view from the COM pointer p. The macro expects a
// table named t in scope, and its last assignment has no semicolon, so each use supplies it.
#define TIRUAN_ACARA(nama, anggota, H)                                                          \
    t.add_##nama = [](I* p, H* penangan, EventRegistrationToken* token) -> HRESULT {            \
        return lindungi([&] { return dari<Tampilan>(p)->anggota.tambah(penangan, token); });    \
    };                                                                                          \
    t.remove_##nama = [](I* p, EventRegistrationToken token) -> HRESULT {                       \
        return dari<Tampilan>(p)->anggota.hapus(token);                                         \
    }

// One table serves every view: it is built on first use and holds nothing of a single view. Slots
// that are not assigned here keep what tabel_dasar put in them. Null strings are refused in the
// lambdas, before ke_utf8 sees them, so the members work with valid text.
const Tabel<I>* tabel() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<I>, I>();
        TIRUAN_ACARA(NavigationStarting, navigasi_mulai, ICoreWebView2NavigationStartingEventHandler);
        TIRUAN_ACARA(ContentLoading, memuat_konten, ICoreWebView2ContentLoadingEventHandler);
        TIRUAN_ACARA(ProcessFailed, proses_gagal, ICoreWebView2ProcessFailedEventHandler);
        TIRUAN_ACARA(NewWindowRequested, jendela_baru_diminta, ICoreWebView2NewWindowRequestedEventHandler);
        TIRUAN_ACARA(WebResourceRequested, sumber_diminta, ICoreWebView2WebResourceRequestedEventHandler);
        TIRUAN_ACARA(WebMessageReceived, pesan_diterima, ICoreWebView2WebMessageReceivedEventHandler);
        TIRUAN_ACARA(NavigationCompleted, navigasi_selesai, ICoreWebView2NavigationCompletedEventHandler);
        TIRUAN_ACARA(ScriptDialogOpening, dialog_skrip, ICoreWebView2ScriptDialogOpeningEventHandler);
        TIRUAN_ACARA(PermissionRequested, izin_diminta, ICoreWebView2PermissionRequestedEventHandler);
        t.NavigateToString = [](I* p, LPCWSTR html) -> HRESULT {
            if (html == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->navigasi_teks(ke_utf8(html)); });
        };
        t.Reload = [](I* p) -> HRESULT { return lindungi([&] { return dari<Tampilan>(p)->muat_ulang(); }); };
        t.ExecuteScript = [](I* p, LPCWSTR skrip, ICoreWebView2ExecuteScriptCompletedHandler* h) -> HRESULT {
            if (skrip == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->jalankan_skrip(ke_utf8(skrip), h); });
        };
        t.CapturePreview = [](I* p, COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT format, IStream* aliran,
                              ICoreWebView2CapturePreviewCompletedHandler* h) -> HRESULT {
            return lindungi([&] { return dari<Tampilan>(p)->pratinjau(format, aliran, h); });
        };
        t.CallDevToolsProtocolMethod = [](I* p, LPCWSTR metode, LPCWSTR parameter,
                                          ICoreWebView2CallDevToolsProtocolMethodCompletedHandler* h) -> HRESULT {
            if (metode == nullptr || parameter == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Tampilan>(p)->panggil_cdp(ke_utf8(metode), ke_utf8(parameter), h); });
        };
        t.get_Settings = [](I* p, ICoreWebView2Settings** keluar) -> HRESULT {
            if (keluar == nullptr) return E_POINTER;
            Pengaturan* s = dari<Tampilan>(p)->pengaturan();
            // A COM getter hands its caller a reference of its own, which the caller releases
            // later; without this one the host's Release would take away the view's.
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
            // The text is turned into a JSON string literal, quotes and escapes included, so that
            // both Post methods can share kirim_pesan: a"b travels as "a\"b".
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

// ICoreWebView2_2 to _16 on one table: ICoreWebView2_11's (the core's and the context-menu
// pair), then the later methods that are covered.
const Tabel<ICoreWebView2_16>* tabel_16() {
    static const auto t = [] {
        using I16 = ICoreWebView2_16;
        auto t = tabel_dasar<Tabel<I16>, I16>();
        const auto t11 = MenuKonteks::tabel_11(tabel());
        // A later COM interface begins with the slots of the earlier one in the same order, so the
        // shorter table can be laid over the start of this one. Whatever was set in that range
        // before is overwritten; the assignments below therefore have to come after the copy.
        std::memcpy(static_cast<void*>(&t), &t11, sizeof t11);
        // The copy also brought the shorter table's three IUnknown slots. These lines put back the
        // versions made for I16, the type the pointers of this table have.
        t.QueryInterface = &tanya_com<I16>;
        t.AddRef = &tambah_ref_com<I16>;
        t.Release = &lepas_ref_com<I16>;
        t.add_DownloadStarting = [](I16* p, ICoreWebView2DownloadStartingEventHandler* h,
                                    EventRegistrationToken* token) -> HRESULT {
            return lindungi([&] { return dari<Tampilan>(p)->unduhan_mulai.tambah(h, token); });
        };
        t.remove_DownloadStarting = [](I16* p, EventRegistrationToken token) -> HRESULT {
            return dari<Tampilan>(p)->unduhan_mulai.hapus(token);
        };
        t.add_ServerCertificateErrorDetected = [](I16* p, ICoreWebView2ServerCertificateErrorDetectedEventHandler* h,
                                                  EventRegistrationToken* token) -> HRESULT {
            return lindungi([&] { return dari<Tampilan>(p)->sertifikat_salah.tambah(h, token); });
        };
        t.remove_ServerCertificateErrorDetected = [](I16* p, EventRegistrationToken token) -> HRESULT {
            return dari<Tampilan>(p)->sertifikat_salah.hapus(token);
        };
        t.Print = [](I16* p, ICoreWebView2PrintSettings* pengaturan, ICoreWebView2PrintCompletedHandler* h) -> HRESULT {
            return lindungi([&] { return dari<Tampilan>(p)->cetak(pengaturan, h); });
        };
        return t;
    }();
    return &t;
}

#undef TIRUAN_ACARA

// The text as a data: URL that keeps its length: only what a URL cannot carry as it is
// (the escape and fragment signs, white space, controls, bytes beyond ASCII) is
// percent-encoded.
std::string url_data(const std::string& html) {
    static const char HEKS[] = "0123456789ABCDEF";
    std::string url = "data:text/html;charset=utf-8,";
    url.reserve(url.size() + html.size() + html.size() / 8);
    for (const char c : html) {
        // The byte is made unsigned first. As a signed char, a UTF-8 byte such as 0xC3 would be
        // negative and would index HEKS below its start.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || c == '%' || c == '#' || c == '"' || c == '<' || c == '>' || c == '`') {
            url += '%';
            // High half, then low half: '#' is 0x23 and becomes %23, a line feed becomes %0A.
            url += HEKS[b >> 4];
            url += HEKS[b & 15];
        } else {
            url += c;
        }
    }
    return url;
}

// Whatever is not one of the three named types, "alert" included, is shown as an alert.
COREWEBVIEW2_SCRIPT_DIALOG_KIND jenis_dialog(const std::string& jenis) {
    if (jenis == "confirm") return COREWEBVIEW2_SCRIPT_DIALOG_KIND_CONFIRM;
    if (jenis == "prompt") return COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT;
    if (jenis == "beforeunload") return COREWEBVIEW2_SCRIPT_DIALOG_KIND_BEFOREUNLOAD;
    return COREWEBVIEW2_SCRIPT_DIALOG_KIND_ALERT;
}

}  // namespace

Tampilan::Tampilan(Bahan bahan)
    : ObjekTunggal(tabel()),
      menu_konteks(),
      bahan_(std::move(bahan)),
      lingkungan_com_(bahan_.lingkungan->ambil()),
      ikatan_(nama_acak("__tiruanKirim")),
      terima_(nama_acak("__tiruanTerima")) {
    // The host may hold the settings object longer than the view lives. Both callbacks capture a
    // plain this, which is why the destructor clears them. The second one negates its value
    // because the protocol's switch disables scripts while the setting enables them.
    pengaturan_ = new Pengaturan(
        [this](const std::string& agen) {
            kirim("Emulation.setUserAgentOverride", {{"userAgent", agen}});
        },
        [this](bool nyala) { kirim("Emulation.setScriptExecutionDisabled", {{"value", !nyala}}); });
    // lanjut_ is the object's second COM face, which cari_antarmuka hands out for the later
    // interfaces.
    pasang(lanjut_, tabel_16(), this);
    bahan_.lingkungan->daftar(this);
    // From here on the events of this session reach saat_acara through a plain this. tutup and the
    // destructor withdraw the listener again by the same session.
    bahan_.cdp->dengar(bahan_.sesi, [this](const std::string& metode, const Json& p) { saat_acara(metode, p); });
}

Tampilan::~Tampilan() {
    // The timer map, the connection and the environment each know this view by a plain pointer, so
    // they are told first. Next the settings lose their callbacks, since a host that still holds
    // them could otherwise call into a destroyed view. The view's own reference to the settings
    // goes last.
    henti_jaga();
    bahan_.cdp->lupakan(bahan_.sesi);
    bahan_.lingkungan->lupakan(this);
    pengaturan_->terapkan_agen = nullptr;
    pengaturan_->terapkan_skrip = nullptr;
    pengaturan_->lepas_ref();
}

Pengaturan* Tampilan::pengaturan() noexcept { return pengaturan_; }

void* Tampilan::cari_antarmuka(REFIID iid) noexcept {
    static const IID* const LANJUT[] = {&IID_ICoreWebView2_2,  &IID_ICoreWebView2_3,  &IID_ICoreWebView2_4,
                                        &IID_ICoreWebView2_5,  &IID_ICoreWebView2_6,  &IID_ICoreWebView2_7,
                                        &IID_ICoreWebView2_8,  &IID_ICoreWebView2_9,  &IID_ICoreWebView2_10,
                                        &IID_ICoreWebView2_11, &IID_ICoreWebView2_12, &IID_ICoreWebView2_13,
                                        &IID_ICoreWebView2_14, &IID_ICoreWebView2_15};
    // With runtime_lama none of the interfaces from _2 to _16 is known, as on an old runtime. With
    // tanpa_cetak only _16, the one that has Print, is refused. One pointer serves all the others
    // because the _16 table starts with the slots of each earlier interface.
    if (!bahan_.runtime_lama) {
        if (IsEqualIID(iid, IID_ICoreWebView2_16)) return bahan_.tanpa_cetak ? nullptr : &lanjut_.com;
        for (const IID* i : LANJUT)
            if (IsEqualIID(iid, *i)) return &lanjut_.com;
    }
    return ObjekTunggal::cari_antarmuka(iid);
}

// Sends on this view's own session. Commands meant for the browser as a whole go through
// bahan_.cdp directly.
void Tampilan::kirim(const std::string& metode, Json p, SambunganCdp::Jawaban jawab) {
    bahan_.cdp->kirim(metode, std::move(p), bahan_.sesi, std::move(jawab));
}

void Tampilan::siapkan(std::function<void(HRESULT)> selesai) {
    // Shared by the answers of all set-up steps. sisa counts the commands still unanswered and
    // gagal remembers a failure, so one failed step does not stop the others: selesai runs when
    // the last answer has come and then reports E_FAIL or S_OK.
    struct Hitung {
        int sisa = 0;
        bool gagal = false;
        std::function<void(HRESULT)> selesai;
    };
    auto hitung = std::make_shared<Hitung>();
    // Each pending answer holds this reference, so the view outlives its own set-up even if the
    // host lets go of it meanwhile.
    Com<I> diri = ambil();
    // The watch starts once the page runs: a page still waiting for its set-up answers no probe.
    hitung->selesai = [diri, selesai = std::move(selesai)](HRESULT hr) {
        if (SUCCEEDED(hr)) dari<Tampilan>(diri.get())->mulai_jaga();
        selesai(hr);
    };
    // Counts the step before sending it. The total is right only if answers arrive after siapkan
    // has sent its steps: an answer given inside kirim would bring sisa back to 0 after the first
    // one. The download behaviour and Fetch.enable are sent uncounted, so they neither delay nor
    // fail the set-up.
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
    // The top frame's id is kept because later events are compared with it to tell the main
    // document from the frames inside it.
    langkah("Page.getFrameTree", Json::object(), [this](const Json& hasil) {
        frame_utama_ = hasil["frameTree"]["frame"].value("id", std::string());
    });
    // The page script gets the same two names: a call of ikatan_ brings a message out of the page,
    // and kirim_pesan calls terima_ to bring one in.
    langkah("Runtime.addBinding", {{"name", ikatan_}});
    langkah("Page.addScriptToEvaluateOnNewDocument", {{"source", skrip_webview(ikatan_, terima_)}});
    langkah("Runtime.addBinding", menu_konteks.ikatan());
    langkah("Page.addScriptToEvaluateOnNewDocument", menu_konteks.skrip());
    langkah("Runtime.addBinding", tombol.ikatan());
    langkah("Page.addScriptToEvaluateOnNewDocument", tombol.skrip());
    // Downloads of this view's browser context are reported to the browser's session.
    bahan_.cdp->kirim("Browser.setDownloadBehavior", {{"behavior", "allowAndName"},
                                                      {"browserContextId", bahan_.konteks},
                                                      {"downloadPath", "/tmp/tiruan-webview2-unduh"},
                                                      {"eventsEnabled", true}});
    // Certificate errors come to the stand-in to decide (Security.certificateError).
    langkah("Security.enable", Json::object());
    langkah("Security.setOverrideCertificateErrors", {{"override", true}});
    perbarui_fetch();
    // This has to stay last. The target waits for it, so the bindings, scripts and request pauses
    // above are in place before its first document runs.
    langkah("Runtime.runIfWaitingForDebugger", Json::object());
}

void Tampilan::perbarui_fetch() {
    // Every document request pauses, for NavigationStarting; the filters add theirs.
    // Their answers pause too, for a failure's status (galat_jaringan.cpp).
    Json pola = Json::array({{{"urlPattern", "*"}, {"resourceType", "Document"}, {"requestStage", "Request"}},
                             {{"urlPattern", "*"}, {"resourceType", "Document"}, {"requestStage", "Response"}}});
    // The whole list goes out on each change, so two filters make four patterns. A filter's
    // context is not sent; cocok_filter tests it once the request has paused.
    for (const auto& f : filter_) {
        Json satu{{"urlPattern", f.pola}, {"requestStage", "Request"}};
        pola.push_back(satu);
    }
    kirim("Fetch.enable", {{"patterns", pola}});
}

namespace {
// A thread timer's callback is given no pointer, only the timer's id; this map leads from the id
// back to the view.
std::map<UINT_PTR, Tampilan*>& pewaktu_jaga() {  // UI thread only
    static std::map<UINT_PTR, Tampilan*> peta;
    return peta;
}
}  // namespace

void Tampilan::mulai_jaga() {
    // At most one timer for each view; a second start changes nothing.
    if (pewaktu_jaga_ != 0 || !hidup()) return;
    // A thread timer: the program's own message loop runs it, as it runs WebView2's events.
    pewaktu_jaga_ = SetTimer(nullptr, 0, static_cast<UINT>(JEDA_JAGA.count()), &Tampilan::detak_jaga);
    // SetTimer returns 0 on failure, and the view then goes on without a watch.
    if (pewaktu_jaga_ != 0) pewaktu_jaga()[pewaktu_jaga_] = this;
}

void Tampilan::henti_jaga() noexcept {
    // May be called repeatedly, as tutup and the destructor both do.
    if (pewaktu_jaga_ == 0) return;
    KillTimer(nullptr, pewaktu_jaga_);
    // KillTimer leaves a WM_TIMER that is already queued. With the entry gone, detak_jaga finds no
    // view for it and returns.
    pewaktu_jaga().erase(pewaktu_jaga_);
    pewaktu_jaga_ = 0;
    uji_->keluar = false;
    ++uji_->ke;  // an answer still to come belongs to no probe
}

void CALLBACK Tampilan::detak_jaga(HWND, UINT, UINT_PTR id, DWORD) noexcept {
    // Called by the system's message dispatch, which no C++ exception may cross.
    try {
        const auto it = pewaktu_jaga().find(id);
        if (it == pewaktu_jaga().end()) return;
        // Holds the view during the call: a handler raised by jaga may release the host's last
        // reference.
        Com<I> tetap(it->second->com(), true);
        it->second->jaga();
    } catch (...) {
    }
}

void Tampilan::jaga() {
    if (!hidup()) return henti_jaga();
    const auto sekarang = std::chrono::steady_clock::now();
    if (uji_->keluar) {
        // One probe is out at a time. A report needs a probe at least BATAS_JAWAB old and at least
        // JEDA_LAPOR_MACET since the last report, so a page that stays stuck is reported again at
        // intervals and not on each tick.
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
    // Each probe has a number, and its answer counts only while that number is current: if a
    // commit raises ke from 5 to 6, the late answer to probe 5 no longer clears keluar. The
    // callback captures uji_ and not this, so it does not need the view.
    kirim("Runtime.evaluate", {{"expression", "0"}},
          [uji = uji_, ke = ++uji_->ke](const Json*, const std::string&) {
              if (uji->ke == ke) uji->keluar = false;
          });
}

void Tampilan::tutup() noexcept {
    if (tertutup_) return;
    // Set before anything else, so that events arriving during the waits below and repeated calls
    // find the view closed already.
    tertutup_ = true;
    henti_jaga();
    bahan_.cdp->lupakan(bahan_.sesi);
    // On a broken connection no answer can come, so both waits are skipped. Otherwise closing
    // blocks for at most 3 seconds on each command. The page is closed before the browser context
    // it belongs to, and neither result changes what follows.
    if (!bahan_.cdp->putus()) {
        const auto batas = std::chrono::milliseconds(3000);
        static_cast<void>(bahan_.cdp->kirim_tunggu("Target.closeTarget", {{"targetId", bahan_.target}}, {}, batas));
        static_cast<void>(
            bahan_.cdp->kirim_tunggu("Target.disposeBrowserContext", {{"browserContextId", bahan_.konteks}}, {}, batas));
    }
    // Letting go of the handlers also breaks reference loops, where a host object holds the view
    // and the view holds that object's handler.
    navigasi_mulai.kosongkan();
    memuat_konten.kosongkan();
    proses_gagal.kosongkan();
    jendela_baru_diminta.kosongkan();
    sumber_diminta.kosongkan();
    pesan_diterima.kosongkan();
    navigasi_selesai.kosongkan();
    dialog_skrip.kosongkan();
    izin_diminta.kosongkan();
    unduhan_mulai.kosongkan();
    sertifikat_salah.kosongkan();
    menu_konteks.kosongkan();
    tombol.kosongkan();
}

void Tampilan::peramban_hilang() noexcept {
    // A view that was closed earlier does not report the browser's end as a failure.
    if (tertutup_) return;
    try {
        auto argumen = buat<ArgumenProsesGagal>(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
        proses_gagal.panggil(com(), argumen.get());
    } catch (...) {
    }
}

bool Tampilan::jendela_baru(const std::string& uri) noexcept {
    // True means that nothing is left to do for the request: the view is not alive, a handler
    // marked the event as handled, or raising it threw. False comes back only when the event ran
    // and was left unhandled.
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
    static int ke = 0;  // over the process, for the switch
    if (bahan_.tak_selesai.kena(Gagal::skrip, ++ke)) {
        // Held and never called, as a completion that never comes.
        static auto* ditahan = new std::vector<Com<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>>;
        // The vector is made with new and not deleted, so no static destructor releases the held
        // handlers when the process ends.
        ditahan->push_back(penangan);
        tulis_stderr("document-start script completion withheld");
        return S_OK;
    }
    if (bahan_.skrip_gagal) {
        // Posted instead of invoked here, so that the host sees this call return before its
        // handler runs, as with an answer from the browser.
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
              // The handler borrows the id for the duration of Invoke; the string has to live
              // until the call returns.
              const std::wstring id = ke_utf16(hasil->value("identifier", std::string()));
              penangan->lpVtbl->Invoke(penangan.get(), S_OK, id.c_str());
          });
    return S_OK;
}

HRESULT Tampilan::navigasi(const std::string& uri) {
    if (!hidup()) return KEADAAN_SALAH;
    const std::string s = skema(uri);
    if (s.empty()) return E_INVALIDARG;
    // The order of the tests matters: about:blank stops at the first one and does not raise
    // dokumen_ke_. With mati_ke 2 and mati_tampilan 1, the second document of view 1 other than
    // about:blank brings its renderer down. navigasi_teks raises the same count.
    const bool mati = uri != "about:blank" && ++dokumen_ke_ == bahan_.mati_ke && bahan_.nomor == bahan_.mati_tampilan;
    // Fetch pauses no request for these two schemes, so NavigationStarting is raised from the
    // queue. For http and https it comes from permintaan_dijeda.
    if (s == "about" || s == "data") {
        navigasi_tanpa_permintaan(uri, mati);
        return S_OK;
    }
    if (mati) {
        tulis_stderr("crashing the renderer of web view " + std::to_string(bahan_.nomor));
        kirim("Page.crash", Json::object());
        return S_OK;
    }
    // S_OK says only that the command was sent; the outcome reaches the host through the events.
    kirim("Page.navigate", {{"url", uri}});
    return S_OK;
}

HRESULT Tampilan::kirim_pesan(const std::string& json) {
    // The text is spliced into the source of an expression below, so only complete, valid JSON may
    // pass. The test comes before the one for the state, so bad JSON gives E_INVALIDARG on a
    // closed view too. A document without the receiver drops the message silently.
    if (!Json::accept(json)) return E_INVALIDARG;
    if (!hidup()) return KEADAAN_SALAH;
    // The text is JSON, hence a JavaScript expression; the receiver turns it into the
    // event's data.
    kirim("Runtime.evaluate", {{"expression", "(() => { const f = globalThis['" + terima_ + "']; if (f) f(" + json + "); })()"}});
    return S_OK;
}

HRESULT Tampilan::tambah_filter(const std::string& pola, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks) {
    if (!hidup()) return KEADAAN_SALAH;
    // The same pair may be added twice and is then listed twice.
    filter_.push_back({pola, konteks});
    perbarui_fetch();
    return S_OK;
}

HRESULT Tampilan::hapus_filter(const std::string& pola, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks) {
    // Takes out every equal pair at once, so a filter added twice is gone after one call. Pattern
    // and context must both be equal. On a view no longer alive only the list changes.
    const auto n = std::erase_if(filter_, [&](const Filter& f) { return f.pola == pola && f.konteks == konteks; });
    if (n == 0) return E_INVALIDARG;
    if (hidup()) perbarui_fetch();
    return S_OK;
}

// One fitting filter is enough. The context ALL fits any kind of request, any other has to be
// equal. The pattern is held against the whole address, so one without wildcards must equal it in
// full.
bool Tampilan::cocok_filter(const std::string& url, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks) const {
    for (const auto& f : filter_)
        if ((f.konteks == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL || f.konteks == konteks) &&
            cocok_pola(f.pola.c_str(), url.c_str()))
            return true;
    return false;
}

UINT64 Tampilan::id_navigasi(const std::string& id_jaringan) {
    // Without a network id there is nothing to find the navigation by later, so each such call
    // uses up a fresh number.
    if (id_jaringan.empty()) return navigasi_berikut_++;
    // try_emplace leaves an existing entry alone, and the counter moves only for a new one. With 7
    // as the next number, "A" gets 7, "B" gets 8, and "A" asked again still gets 7.
    auto [it, baru] = navigasi_.try_emplace(id_jaringan, navigasi_berikut_);
    if (baru) ++navigasi_berikut_;
    return it->second;
}

void Tampilan::saat_acara(const std::string& metode, const Json& p) {
    if (tertutup_) return;
    // The context menu and then the keys are offered each event first; true means that the event
    // was theirs and goes no further.
    if (menu_konteks.saat_acara(metode, p, com(), url_, pengaturan_->menu_konteks)) return;
    if (bool muat = false; tombol.saat_acara(metode, p, pengendali_, pengaturan_->akselerator_peramban, muat)) {
        // tombol asks for a reload through muat. Its handlers may have closed the view by now,
        // hence the second test.
        if (muat && !tertutup_) kirim("Page.reload", Json::object());
        return;
    }
    if (metode == "Fetch.requestPaused") {
        // One event reports both stages of a request. Only a pause at the response stage carries
        // an error reason or a status code.
        if (p.contains("responseErrorReason") || p.contains("responseStatusCode")) return jawaban_dijeda(p);
        permintaan_dijeda(p);
    } else if (metode == "Security.certificateError") {
        sertifikat_ditolak(p);
    } else if (metode == "Page.frameNavigated") {
        const Json& frame = p["frame"];
        // A frame with a parent is an embedded one, and its commit changes nothing about the
        // view's address or navigation.
        if (frame.contains("parentId") || frame.value("id", std::string()) != frame_utama_) return;
        // The protocol reports the fragment separately, with its '#', so joining the two gives the
        // full address.
        url_ = frame.value("url", std::string()) + frame.value("urlFragment", std::string());
        // The document NavigateToString made reads as about:blank, as in WebView2.
        if (!url_teks_.empty() && url_ == url_teks_) url_ = "about:blank";
        // A new document, maybe in a new render process: a probe of the old one answers no more.
        uji_->keluar = false;
        ++uji_->ke;
        // The protocol sets unreachableUrl only when the frame failed to load and shows an error
        // page.
        const bool galat = frame.contains("unreachableUrl");
        const std::string pemuat = frame.value("loaderId", std::string());
        // A navigation that made no request keeps the id NavigationStarting gave it.
        // An error page stands for the address that failed.
        const std::string dari_url = galat ? frame.value("unreachableUrl", std::string())
                                           : frame.value("url", std::string()) + frame.value("urlFragment", std::string());
        // NavigationStarting left its id and address waiting. If the address that was committed is
        // the same, the id is filed under the loader's id, and id_navigasi below returns it
        // instead of a new number: a waiting 7 stays 7 in ContentLoading and NavigationCompleted.
        // The comparison uses dari_url because url_ may just have been rewritten to about:blank.
        // The exchange makes sure that the id is used once.
        if (id_tunggu_ != 0 && dari_url == url_tunggu_ && !pemuat.empty())
            navigasi_[pemuat] = std::exchange(id_tunggu_, 0);
        navigasi_aktif_ = id_navigasi(pemuat);
        // Kept for the load event, which does not itself tell an error page from the page that was
        // asked for.
        galat_aktif_ = galat;
        auto argumen = buat<ArgumenMemuat>(galat, navigasi_aktif_);
        memuat_konten.panggil(com(), argumen.get());
    } else if (metode == "Page.javascriptDialogOpening") {
        dialog_dibuka(p);
    } else if (metode == "Page.loadEventFired") {
        // Zero means that no committed document waits for its load event, so a navigation
        // completes at most once here. It is cleared before the event is raised, because a handler
        // may start the next navigation.
        if (navigasi_aktif_ != 0) {
            const UINT64 id = std::exchange(navigasi_aktif_, 0);
            // Chromium's error page, as Edge's built-in one, with the status its failure had.
            selesai_navigasi(!galat_aktif_, galat_aktif_ ? galat_tunggu_ : COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN, id);
            if (tertutup_) return;
        }
        if (!riwayat_dimulai_ && url_ != "about:blank") {
            // The blank page the target was made with is no entry of WebView2's history: the
            // first document of the web view is where going back ends. By its load event its
            // entry is surely committed, so nothing is left but it.
            riwayat_dimulai_ = true;
            kirim("Page.resetNavigationHistory", Json::object());
        }
    } else if (metode == "Page.navigatedWithinDocument") {
        // A change of fragment or history entry within the document updates the address without
        // raising a navigation event.
        if (p.value("frameId", std::string()) == frame_utama_) url_ = p.value("url", url_);
    } else if (metode == "Page.frameRequestedNavigation") {
        // Schemes that make no request reach no Fetch pause; they are raised here only, so
        // that no http(s) navigation is raised twice. Chromium hands these to no program
        // of its own when headless, so a cancel has nothing to stop.
        const std::string url = p.value("url", std::string());
        // A missing disposition counts as the current tab. Requests for other tabs or windows are
        // no navigation of this view.
        if (p.value("frameId", std::string()) != frame_utama_ || p.value("disposition", "currentTab") != "currentTab" ||
            !tanpa_permintaan(url))
            return;
        auto argumen = buat<ArgumenNavigasi>(url, false, navigasi_berikut_++);
        navigasi_mulai.panggil(com(), argumen.get());
    } else if (metode == "Runtime.executionContextCreated") {
        const Json& k = p["context"];
        const Json aux = k.value("auxData", Json::object());
        // Embedded frames and isolated script worlds have contexts of their own. Only the default
        // context of the top frame is remembered, and messages are accepted from that one alone.
        if (aux.value("isDefault", false) && aux.value("frameId", std::string()) == frame_utama_)
            konteks_utama_ = k.value("id", 0LL);
    } else if (metode == "Runtime.executionContextDestroyed") {
        // The fallback of -1 keeps an event without an id from matching the 0 that stands for no
        // context.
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
        // The outstanding probe is written off, so that the crash is not followed by a report of
        // its missing answer.
        uji_->keluar = false;
        ++uji_->ke;
        auto argumen = buat<ArgumenProsesGagal>(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
        proses_gagal.panggil(com(), argumen.get());
    }
}

// A paused request hangs until it is answered. Each way out of this method therefore fails,
// fulfils or continues it, except where a handler has closed the view, whose target is gone with
// it.
void Tampilan::permintaan_dijeda(const Json& p) {
    const std::string id = p.value("requestId", std::string());
    const Json& permintaan = p["request"];
    const std::string url = permintaan.value("url", std::string()) + permintaan.value("urlFragment", std::string());
    const std::string jenis = p.value("resourceType", std::string());
    // Documents of embedded frames have the same resource type; the frame id tells them apart, and
    // they go straight on to the filters.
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
            // An aborted request leads to no commit and no load event, so the completion has to be
            // raised here.
            selesai_navigasi(false, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED,
                             dari<ArgumenNavigasi>(argumen.get())->id);
            return;
        }
        // A redirect carries on the navigation already under way, so only the first request of one
        // replaces the document still loading.
        if (!p.contains("redirectedRequestId")) {
            navigasi_dilepas(url);
            if (tertutup_) return;
        }
        // Without the Network domain a pause carries no network id: the document this
        // navigation commits is known by its address, and keeps the id.
        url_tunggu_ = url;
        // Address and id are overwritten at each redirect, so the commit is compared with the
        // address of the last hop.
        id_tunggu_ = dari<ArgumenNavigasi>(argumen.get())->id;
    }
    const auto konteks = konteks_dari(jenis);
    // WebView2 raises nothing for a WebSocket's handshake (WebView2Feedback #685, #4303): it
    // goes out past every filter.
    if (konteks != COREWEBVIEW2_WEB_RESOURCE_CONTEXT_WEBSOCKET && cocok_filter(url, konteks) &&
        !sumber_diminta.kosong()) {
        auto argumen = buat<ArgumenSumber>(url, permintaan.value("method", std::string("GET")), konteks);
        sumber_diminta.panggil(com(), argumen.get());
        if (tertutup_) return;
        auto* a = dari<ArgumenSumber>(argumen.get());
        // If the handlers set no response, the request goes on to the network like one that no
        // filter matched.
        if (a->tanggapan && penuhi(id, a->tanggapan.get())) return;
    }
    kirim("Fetch.continueRequest", {{"requestId", id}});
}

bool Tampilan::penuhi(const std::string& id, ICoreWebView2WebResourceResponse* tanggapan) {
    auto* t = dari<TanggapanSumber>(tanggapan);
    // The body is read whole into memory and sent in base64, as the protocol requires; a null
    // stream gives an empty body. Reading begins at the stream's present position, so a stream the
    // host left at its end gives an empty body too.
    Json p{{"requestId", id},
           {"responseCode", t->status},
           {"responseHeaders", tajuk_fetch(t->tajuk)},
           {"body", ke_base64(baca_aliran(t->isi.get()))}};
    // Without a phrase Chromium uses the standard one for the status code, so an empty one is left
    // out and not sent as empty text.
    if (!t->alasan.empty()) p["responsePhrase"] = t->alasan;
    kirim("Fetch.fulfillRequest", std::move(p));
    return true;
}

}  // namespace tiruan

namespace tiruan {

void Tampilan::selesai_navigasi(bool berhasil, COREWEBVIEW2_WEB_ERROR_STATUS galat, UINT64 id) {
    // The time runs from navigasi_dilepas, in milliseconds with their fraction: 12345 microseconds
    // print as 12.345000.
    if (bahan_.catat_waktu && berhasil)
        tulis_stderr("waktu muat " + skema_navigasi_ + " " +
                     std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - awal_navigasi_)
                                        .count() /
                                    1000.0));
    // The outcome is stored before the event is raised, since a handler may navigate again and
    // navigasi_dilepas reads these fields to repeat a completion.
    ada_selesai_ = true;
    selesai_berhasil_ = berhasil;
    selesai_galat_ = galat;
    selesai_id_ = id;
    auto argumen = buat<ArgumenNavigasiSelesai>(berhasil, galat, id);
    navigasi_selesai.panggil(com(), argumen.get());
}

void Tampilan::navigasi_dilepas(const std::string& url) {
    awal_navigasi_ = std::chrono::steady_clock::now();
    skema_navigasi_ = skema(url);
    // Copied before the cancellation below overwrites the fields. If navigation 5 completed, 6 is
    // still loading and 7 starts, the host gets the cancellation of 6 and then 5's completion once
    // more. Copying ada_selesai_ here also keeps the very first cancellation from being repeated.
    const bool ulang = bahan_.selesai_ulang && ada_selesai_;
    const bool berhasil = selesai_berhasil_;
    const auto galat = selesai_galat_;
    const UINT64 id_ulang = selesai_id_;
    if (navigasi_aktif_ != 0) {
        // The document still loading is replaced.
        selesai_navigasi(false, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED, std::exchange(navigasi_aktif_, 0));
        if (tertutup_) return;
    }
    if (ulang) {
        auto argumen = buat<ArgumenNavigasiSelesai>(berhasil, galat, id_ulang);
        navigasi_selesai.panggil(com(), argumen.get());
    }
}

void Tampilan::navigasi_tanpa_permintaan(const std::string& url, bool mati) {
    // NavigationStarting comes after the call returned, as WebView2 raises it.
    bahan_.lingkungan->antrean().kirim([diri = ambil(), url, mati] {
        auto* t = dari<Tampilan>(diri.get());
        // diri keeps the object alive until the queue gets here, but the view may have been closed
        // in the meantime. The same holds after each event raised below.
        if (!t->hidup()) return;
        const UINT64 id = t->navigasi_berikut_++;
        auto argumen = buat<ArgumenNavigasi>(url, false, id);
        t->navigasi_mulai.panggil(t->com(), argumen.get());
        if (!t->hidup()) return;
        // Nothing has been sent to the browser yet, so cancelling needs no command, only the
        // completion.
        if (dari<ArgumenNavigasi>(argumen.get())->batal)
            return t->selesai_navigasi(false, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED, id);
        t->navigasi_dilepas(url);
        if (!t->hidup()) return;
        if (mati) {
            tulis_stderr("crashing the renderer of web view " + std::to_string(t->bahan_.nomor));
            return t->kirim("Page.crash", Json::object());
        }
        // Left for the commit before the command goes out: with no paused request, the address is
        // the only link between the new document and this id.
        t->url_tunggu_ = url;
        t->id_tunggu_ = id;
        t->kirim("Page.navigate", {{"url", url}});
    });
}

HRESULT Tampilan::navigasi_teks(const std::string& html) {
    if (!hidup()) return KEADAAN_SALAH;
    // The limit is 2,097,152 bytes of UTF-8, measured before percent-encoding makes the address
    // longer; exactly that many still pass.
    if (html.size() > 2 * 1024 * 1024) return E_INVALIDARG;
    // Remembered so that saat_acara recognises the commit of this address and reports about:blank
    // instead of the long data URL.
    url_teks_ = url_data(html);
    const bool mati = ++dokumen_ke_ == bahan_.mati_ke && bahan_.nomor == bahan_.mati_tampilan;
    navigasi_tanpa_permintaan(url_teks_, mati);
    return S_OK;
}

HRESULT Tampilan::muat_ulang() {
    if (!hidup()) return KEADAAN_SALAH;
    kirim("Page.reload", Json::object());
    return S_OK;
}

HRESULT Tampilan::panggil_cdp(const std::string& metode, const std::string& parameter,
                              ICoreWebView2CallDevToolsProtocolMethodCompletedHandler* h) {
    if (!hidup()) return KEADAAN_SALAH;
    Com<ICoreWebView2CallDevToolsProtocolMethodCompletedHandler> penangan(h, true);
    auto selesai = [penangan](HRESULT hr, const std::string& hasil) {
        if (!penangan) return;
        const std::wstring teks = ke_utf16(hasil);
        penangan->lpVtbl->Invoke(penangan.get(), hr, teks.c_str());
    };
    // Parsed without exceptions: broken JSON gives a discarded value, which is no object, so it
    // takes the same path as valid JSON of another kind, such as [1]. The error goes to the
    // handler while the call itself returns S_OK. Empty text stands for no parameters.
    Json p = Json::parse(parameter.empty() ? std::string("{}") : parameter, nullptr, false);
    if (!p.is_object()) {
        bahan_.lingkungan->antrean().kirim([selesai] { selesai(E_INVALIDARG, "{}"); });
        return S_OK;
    }
    if (bahan_.tanpa_devtools) {
        // DeveloperToolsAvailability=2: the host's DevTools calls are refused.
        bahan_.lingkungan->antrean().kirim([selesai] { selesai(E_ACCESSDENIED, "{}"); });
        return S_OK;
    }
    // The handler is put aside and not invoked although the call returns S_OK, so the host sees a
    // capture that stays pending.
    if (metode == "Page.captureScreenshot" && gambar_ditahan()) {
        static auto* ditahan = new std::vector<Com<ICoreWebView2CallDevToolsProtocolMethodCompletedHandler>>;
        ditahan->push_back(penangan);
        return S_OK;
    }
    const auto awal = std::chrono::steady_clock::now();
    const bool catat = bahan_.catat_waktu;
    kirim(metode, std::move(p), [selesai, awal, catat, metode](const Json* hasil, const std::string& galat) {
        if (catat)
            tulis_stderr("waktu " + metode + " " +
                         std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - awal)
                                            .count() /
                                        1000.0));
        // If the protocol refuses the command, the handler gets E_INVALIDARG with the error text
        // in place of the result.
        if (hasil) selesai(S_OK, hasil->dump());
        else selesai(E_INVALIDARG, galat);
    });
    return S_OK;
}

bool Tampilan::gambar_ditahan() {
    // Without a controller or a parent window akar stays null, the window tests are skipped, and
    // only a locked screen can hold the drawing back.
    HWND induk = pengendali_ ? dari<Pengendali>(pengendali_)->induk : nullptr;
    // A view whose top-level window is hidden draws nothing, occlusion tracking or not
    // (WebView2Feedback #579: a parent without WS_VISIBLE); Windows hides owned windows
    // while their owner is minimised. A message-only parent (the stand-in's own test host,
    // which has no display) is not held to it.
    const HWND akar = induk != nullptr ? GetAncestor(induk, GA_ROOT) : nullptr;
    if (akar != nullptr && GetAncestor(akar, GA_PARENT) == GetDesktopWindow() && !IsWindowVisible(akar)) {
        tulis_stderr("drawing withheld: window hidden");
        return true;
    }
    // Placed after the test for a hidden window, so switching occlusion off does not lift that
    // rule.
    if (bahan_.oklusi_mati) return false;
    // Chromium's native occlusion tracking (ui/aura/native_window_occlusion_tracker_win.cc)
    // counts a window that shows nothing of the virtual screen, and every window while the
    // screen is locked, as occluded: nothing is drawn, and the capture never completes.
    RECT r{};
    // MonitorFromRect gives null here only when the window touches no monitor, so a window partly
    // on screen still draws. If its rectangle cannot be read, it is not taken to be off screen.
    const bool di_luar = akar != nullptr && GetWindowRect(akar, &r) &&
                         MonitorFromRect(&r, MONITOR_DEFAULTTONULL) == nullptr;
    if (!di_luar && !bahan_.layar_terkunci) return false;
    tulis_stderr(std::string("drawing withheld: ") + (bahan_.layar_terkunci ? "screen locked" : "window off every monitor"));
    return true;
}

void Tampilan::ukuran_dari_pengendali(double lebar_px, double tinggi_px, double px_per_css) noexcept {
    // Written as a negation so that NaN is refused along with zero and negative factors, before
    // the divisions below.
    if (!bahan_.tanpa_devtools || !hidup() || !(px_per_css > 0)) return;
    try {
        // Adding 0.5 before the cut rounds to the nearest whole CSS pixel: 1000 px at 1.5 is
        // 666.67 and becomes 667, 1001 px is 667.33 and becomes 667 too.
        kirim("Emulation.setDeviceMetricsOverride", {{"width", static_cast<long long>(lebar_px / px_per_css + 0.5)},
                                                     {"height", static_cast<long long>(tinggi_px / px_per_css + 0.5)},
                                                     {"deviceScaleFactor", px_per_css},
                                                     {"mobile", false}});
    } catch (...) {
    }
}

HRESULT Tampilan::jalankan_skrip(const std::string& skrip, ICoreWebView2ExecuteScriptCompletedHandler* h) {
    if (!hidup()) return KEADAAN_SALAH;
    Com<ICoreWebView2ExecuteScriptCompletedHandler> penangan(h, true);
    kirim("Runtime.evaluate", {{"expression", skrip}, {"returnByValue", true}},
          [penangan](const Json* hasil, const std::string&) {
        if (!penangan) return;
        // Stays "null" when the script threw, gave undefined or could not be run. A thrown
        // exception still reports S_OK; E_FAIL is kept for a command that failed.
        std::string json = "null";
        if (hasil && !hasil->contains("exceptionDetails")) {
            // value() returns a copy, and binding it to a const reference keeps it alive to the
            // end of this block.
            const Json& r = hasil->value("result", Json::object());
            if (r.contains("value")) json = r["value"].dump();
        }
        const std::wstring teks = ke_utf16(json);
        penangan->lpVtbl->Invoke(penangan.get(), hasil ? S_OK : E_FAIL, teks.c_str());
    });
    return S_OK;
}

HRESULT Tampilan::pratinjau(COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT format, IStream* aliran,
                            ICoreWebView2CapturePreviewCompletedHandler* h) {
    if (aliran == nullptr) return E_INVALIDARG;
    if (!hidup() || pengendali_ == nullptr) return KEADAAN_SALAH;
    if (format != COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT_PNG && format != COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT_JPEG)
        return E_INVALIDARG;
    Com<ICoreWebView2CapturePreviewCompletedHandler> penangan(h, true);
    // A reference of its own keeps the host's stream alive until the picture arrives, long after
    // this call has returned.
    Com<IStream> keluar(aliran, true);
    const auto* p = dari<Pengendali>(pengendali_);
    // A hidden view draws nothing in Edge (WebView2Feedback #579): the preview never comes.
    if (!p->terlihat || gambar_ditahan()) {
        if (!p->terlihat) tulis_stderr("drawing withheld: IsVisible false");
        static auto* ditahan = new std::vector<Com<ICoreWebView2CapturePreviewCompletedHandler>>;
        ditahan->push_back(penangan);
        return S_OK;
    }
    const double skala = p->px_per_css();
    // The clip is in CSS pixels while the controller measures in physical ones: 1500 px at a scale
    // of 1.5 gives a width of 1000.
    Json klip{{"x", 0}, {"y", 0}, {"width", p->lebar_px() / skala}, {"height", p->tinggi_px() / skala}, {"scale", 1}};
    Json param{{"format", format == COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT_PNG ? "png" : "jpeg"},
               {"fromSurface", true},
               // The view is the emulated viewport, which may be larger than Chromium's own
               // window: the whole of it.
               {"captureBeyondViewport", true},
               {"clip", std::move(klip)}};
    kirim("Page.captureScreenshot", std::move(param), [penangan, keluar](const Json* hasil, const std::string&) {
        HRESULT hr = E_FAIL;
        if (hasil) {
            // Data that cannot be decoded leaves hr at E_FAIL, and nothing is written to the
            // stream.
            if (const auto data = dari_base64(hasil->value("data", std::string()))) {
                ULONG ditulis = 0;
                hr = keluar->lpVtbl->Write(keluar.get(), data->data(), static_cast<ULONG>(data->size()), &ditulis);
                // A stream may report success after taking only part of the bytes; a cut-off
                // picture counts as a failure.
                if (SUCCEEDED(hr) && ditulis != data->size()) hr = E_FAIL;
            }
        }
        if (penangan) penangan->lpVtbl->Invoke(penangan.get(), hr);
    });
    return S_OK;
}

void Tampilan::dialog_dibuka(const Json& p) {
    if (pengaturan_->dialog_bawaan) return;  // WebView2's own dialog: it waits for a user
    // The page's script stands still until the dialog is answered. Once the handlers have run an
    // answer is therefore sent whether or not one of them accepted, unless the view was closed.
    auto argumen = buat<ArgumenDialog>(p.value("url", url_), jenis_dialog(p.value("type", std::string())),
                                       p.value("message", std::string()), p.value("defaultPrompt", std::string()));
    dialog_skrip.panggil(com(), argumen.get());
    if (tertutup_) return;
    const auto* a = dari<ArgumenDialog>(argumen.get());
    Json jawab{{"accept", a->diterima}};
    // Text goes along only with an accepted prompt; the other kinds return none to the script.
    if (a->jenis == COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT && a->diterima) jawab["promptText"] = a->teks_hasil;
    if (baca_sakelar().lapor)
        tulis_stderr("dialog " + Json{{"jenis", p.value("type", std::string())}, {"diterima", a->diterima}}.dump());
    kirim("Page.handleJavaScriptDialog", std::move(jawab));
}

bool Tampilan::unduhan(const std::string& url, const std::string& nama) noexcept {
    // True cancels the download. That is also the answer when the view is not alive or raising the
    // event threw, so a download goes on only after the event ran and batal was left unset.
    if (!hidup()) return true;
    try {
        auto argumen = buat<ArgumenUnduh>("C:\\users\\tiruan\\Downloads\\" + nama);
        unduhan_mulai.panggil(com(), argumen.get());
        const bool batal = dari<ArgumenUnduh>(argumen.get())->batal;
        if (baca_sakelar().lapor) tulis_stderr("unduhan " + Json{{"url", url}, {"batal", batal}}.dump());
        return batal;
    } catch (...) {
        return true;
    }
}

}  // namespace tiruan
