#pragma once
// The core web view, ICoreWebView2, over one page target of Chromium reached through a
// DevTools session of its own:
//   document-start scripts      Page.addScriptToEvaluateOnNewDocument, after chrome.webview
//   Navigate                    Page.navigate
//   NavigationStarting          Fetch.requestPaused for main-frame documents (every redirect
//                               hop pauses again; a cancel fails the request as Aborted and
//                               the page stays); Page.frameRequestedNavigation for schemes
//                               that make no request (mailto: and the like)
//   WebResourceRequested        Fetch.requestPaused for the filters; Fetch.fulfillRequest;
//                               never for a WebSocket, as in WebView2
//   WebMessageReceived          Runtime.bindingCalled from the main frame's document
//   PostWebMessageAsJson        Runtime.evaluate dispatching a "message" event
//   NewWindowRequested          a page target this one opened (from the environment)
//   ContentLoading              Page.frameNavigated for the main frame
//   ProcessFailed               Inspector.targetCrashed; the browser connection closing;
//                               RENDER_PROCESS_UNRESPONSIVE every JEDA_LAPOR_MACET while a
//                               Runtime.evaluate of the page has gone unanswered for
//                               BATAS_JAWAB (the page's script thread is busy)
//   ContextMenuRequested        on ICoreWebView2_11: see menu_konteks.h
//   NavigateToString            Page.navigate to a data: URL of the text (percent-encoded,
//                               so that it stays near its own size), after NavigationStarting
//                               with that URL; the source then reads "about:blank" as in
//                               WebView2. Over 2 MiB: E_INVALIDARG. The document's origin is
//                               opaque (a data: document), where WebView2's is about:blank's:
//                               both differ from every service origin. Navigate to about: or
//                               data: (no request to pause) raises NavigationStarting the same
//                               way. Such a navigation keeps its id through ContentLoading and
//                               NavigationCompleted, as every navigation does in WebView2.
//   NavigationCompleted         Page.loadEventFired after a main-frame document committed;
//                               IsSuccess false for an error page and, with
//                               OPERATION_CANCELED, for a cancelled navigation, and for one
//                               replaced: a document still loading when the next navigation
//                               starts completes then, unsuccessful (WebView2 raises the event
//                               for navigations cancelled or replaced; this is its earliest)
//   CallDevToolsProtocolMethod  the same method on this view's own session: the result
//                               object as JSON text; an error answer → E_INVALIDARG with
//                               Chromium's error object as the text (WebView2 fails such
//                               calls with E_INVALIDARG). Page.captureScreenshot never
//                               completes while Edge's occlusion tracking would stop the view
//                               drawing: its host window off every monitor, or the screen
//                               locked, unless the browser runs with the tracking off (see
//                               Sakelar::oklusi_mati). With TIRUAN_WEBVIEW2_TANPA_DEVTOOLS
//                               every call completes with E_ACCESSDENIED, as a PC under
//                               DeveloperToolsAvailability=2 may answer
//   ExecuteScript               Runtime.evaluate in the main frame, the value by value as
//                               JSON ("null" for undefined or a script that threw)
//   CapturePreview              Page.captureScreenshot (PNG or JPEG) of the view at the
//                               controller's size in device px (pengendali.h), written to the
//                               stream. Never completes while the controller's IsVisible is
//                               false, nor under the occlusion rule above
//   Reload                      Page.reload
//   ScriptDialogOpening         Page.javascriptDialogOpening, raised only while
//                               AreDefaultScriptDialogsEnabled is off (as in WebView2); then
//                               Page.handleJavaScriptDialog with the handler's Accept and
//                               ResultText (no Accept: dismissed, confirm false, prompt null).
//                               While it is on, the dialog stays open and the page waits, as
//                               for a user who never answers (no dialog is drawn)
//   PermissionRequested         the handlers are kept but never raised: DevTools reports no
//                               permission prompt, and headless Chromium answers every
//                               request itself without a prompt (a refusal)
//   DownloadStarting            on ICoreWebView2_4: Browser.downloadWillBegin (downloads of
//                               the view's browser context are let through into a folder of
//                               Chromium's machine, /tmp/tiruan-webview2-unduh); Cancel →
//                               Browser.cancelDownload. ResultFilePath is not honoured
//   Print                       on ICoreWebView2_16: see cetak.cpp
//   AcceleratorKeyPressed       on the controller: see tombol_akselerator.h
// ICoreWebView2_2 to _16 are one table (the core's, then the later methods the program may
// call; the rest answer E_NOTIMPL); TIRUAN_WEBVIEW2_RUNTIME_LAMA refuses them all and
// TIRUAN_WEBVIEW2_TANPA_CETAK refuses _16. UI thread only.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "daftar_penangan.h"
#include "menu_konteks.h"
#include "sakelar.h"
#include "sambungan_cdp.h"
#include "tombol_akselerator.h"

namespace tiruan {

class Lingkungan;
class Pengaturan;

class Tampilan final : public ObjekTunggal<ICoreWebView2, IID_ICoreWebView2> {
public:
    struct Bahan {
        Lingkungan* lingkungan = nullptr;  // kept alive by a reference the web view holds
        std::shared_ptr<SambunganCdp> cdp;
        std::string konteks, target, sesi;
        bool skrip_gagal = false;          // every document-start script fails to be added
        bool catat_macet = false;          // a stderr line for each unresponsive report
        int nomor = 0;                     // the environment's count of its web views, from 1
        int mati_tampilan = 0, mati_ke = 0;  // its renderer crashes at this document navigation (0: never)
        bool selesai_ulang = false;          // TIRUAN_WEBVIEW2_SELESAI_ULANG takes this view in
        bool layar_terkunci = false, oklusi_mati = false, catat_waktu = false;  // see Sakelar
        bool runtime_lama = false, tanpa_cetak = false, tanpa_devtools = false;
        Langkah tak_selesai{};             // TIRUAN_WEBVIEW2_TAK_SELESAI
    };
    // The responsiveness watch: a probe each JEDA_JAGA while none is out.
    static constexpr std::chrono::milliseconds JEDA_JAGA{1000}, BATAS_JAWAB{2000}, JEDA_LAPOR_MACET{3000};
    explicit Tampilan(Bahan bahan);

    // Prepares the session; `selesai` gets the outcome on the UI thread.
    void siapkan(std::function<void(HRESULT)> selesai);
    // Closes the page target and disposes of its browser context, waiting briefly for
    // Chromium; no event is raised afterwards.
    void tutup() noexcept;
    // The browser connection is gone: ProcessFailed with BROWSER_PROCESS_EXITED.
    void peramban_hilang() noexcept;
    // A page target that this page opened: NewWindowRequested; true when it was handled.
    bool jendela_baru(const std::string& uri) noexcept;
    // A download of this page is beginning: DownloadStarting; true when it was cancelled.
    bool unduhan(const std::string& url, const std::string& nama) noexcept;
    // The controller, for the controller's own events (null once it closed).
    void pasang_pengendali(ICoreWebView2Controller* p) noexcept { pengendali_ = p; }

    const std::string& target() const noexcept { return bahan_.target; }
    bool runtime_lama() const noexcept { return bahan_.runtime_lama; }
    // The controller's size (device px) and device px per CSS px: with
    // TIRUAN_WEBVIEW2_TANPA_DEVTOOLS the page is laid out at that size.
    void ukuran_dari_pengendali(double lebar_px, double tinggi_px, double px_per_css) noexcept;
    const std::string& konteks() const noexcept { return bahan_.konteks; }
    const std::string& frame_utama() const noexcept { return frame_utama_; }
    bool hidup() const noexcept { return !tertutup_ && !bahan_.cdp->putus(); }

    DaftarPenangan<ICoreWebView2NavigationStartingEventHandler> navigasi_mulai;
    DaftarPenangan<ICoreWebView2ContentLoadingEventHandler> memuat_konten;
    DaftarPenangan<ICoreWebView2ProcessFailedEventHandler> proses_gagal;
    DaftarPenangan<ICoreWebView2NewWindowRequestedEventHandler> jendela_baru_diminta;
    DaftarPenangan<ICoreWebView2WebResourceRequestedEventHandler> sumber_diminta;
    DaftarPenangan<ICoreWebView2WebMessageReceivedEventHandler> pesan_diterima;
    DaftarPenangan<ICoreWebView2NavigationCompletedEventHandler> navigasi_selesai;
    DaftarPenangan<ICoreWebView2ScriptDialogOpeningEventHandler> dialog_skrip;
    DaftarPenangan<ICoreWebView2PermissionRequestedEventHandler> izin_diminta;
    DaftarPenangan<ICoreWebView2DownloadStartingEventHandler> unduhan_mulai;
    DaftarPenangan<ICoreWebView2ServerCertificateErrorDetectedEventHandler> sertifikat_salah;
    MenuKonteks menu_konteks;
    TombolAkselerator tombol;

    HRESULT tambah_skrip(const std::string& skrip, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* h);
    HRESULT navigasi(const std::string& uri);
    HRESULT navigasi_teks(const std::string& html);
    HRESULT muat_ulang();
    HRESULT panggil_cdp(const std::string& metode, const std::string& parameter,
                        ICoreWebView2CallDevToolsProtocolMethodCompletedHandler* h);
    HRESULT cetak(ICoreWebView2PrintSettings* pengaturan, ICoreWebView2PrintCompletedHandler* h);
    HRESULT jalankan_skrip(const std::string& skrip, ICoreWebView2ExecuteScriptCompletedHandler* h);
    HRESULT pratinjau(COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT format, IStream* aliran,
                      ICoreWebView2CapturePreviewCompletedHandler* h);
    HRESULT kirim_pesan(const std::string& json);
    HRESULT tambah_filter(const std::string& pola, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks);
    HRESULT hapus_filter(const std::string& pola, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks);
    Pengaturan* pengaturan() noexcept;
    const std::string& sumber() const noexcept { return url_; }

private:
    ~Tampilan() override;
    void* cari_antarmuka(REFIID iid) noexcept override;
    struct Filter {
        std::string pola;
        COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks;
    };

    void saat_acara(const std::string& metode, const Json& p);
    // Whether Edge's occlusion tracking would stop this view drawing now (a stderr line then).
    bool gambar_ditahan();
    void dialog_dibuka(const Json& p);
    void selesai_navigasi(bool berhasil, COREWEBVIEW2_WEB_ERROR_STATUS galat, UINT64 id);
    // A main-frame navigation was let through: what completes when one starts completes.
    void navigasi_dilepas(const std::string& url);
    // Navigate or NavigateToString of a URL that makes no request.
    void navigasi_tanpa_permintaan(const std::string& url, bool mati);
    void permintaan_dijeda(const Json& p);
    // A document's answer, or its network failure, at Fetch's response stage (galat_jaringan.cpp).
    void jawaban_dijeda(const Json& p);
    // Security.certificateError: ServerCertificateErrorDetected, and Chromium told its outcome.
    void sertifikat_ditolak(const Json& p);
    bool penuhi(const std::string& id, ICoreWebView2WebResourceResponse* tanggapan);
    void perbarui_fetch();
    bool cocok_filter(const std::string& url, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks) const;
    UINT64 id_navigasi(const std::string& id_jaringan);
    void kirim(const std::string& metode, Json p, SambunganCdp::Jawaban jawab = {});
    void mulai_jaga();
    void henti_jaga() noexcept;
    void jaga();
    static void CALLBACK detak_jaga(HWND, UINT, UINT_PTR id, DWORD) noexcept;

    Bahan bahan_;
    Com<ICoreWebView2Environment> lingkungan_com_;
    Pengaturan* pengaturan_ = nullptr;  // one reference, released with the web view
    std::string ikatan_, terima_;       // the binding's and the receiver's global names
    std::string frame_utama_;
    std::string url_ = "about:blank";
    long long konteks_utama_ = 0;       // the main frame's default execution context
    std::vector<Filter> filter_;
    std::map<std::string, UINT64> navigasi_;  // network request id -> navigation id
    UINT64 navigasi_berikut_ = 1;
    bool riwayat_dimulai_ = false;
    bool tertutup_ = false;
    Antarmuka<ICoreWebView2_16> lanjut_;             // ICoreWebView2_2 to _16
    ICoreWebView2Controller* pengendali_ = nullptr;  // not owned: it owns this web view
    std::string url_teks_;        // the data: URL of the last NavigateToString
    UINT64 navigasi_aktif_ = 0;   // the committed main-frame navigation whose load is awaited
    std::string url_tunggu_;      // the main-frame navigation let through last, on its way ...
    UINT64 id_tunggu_ = 0;        // ... and its id, for its document when it commits
    int dokumen_ke_ = 0;          // document navigations so far (for TIRUAN_WEBVIEW2_MATI)
    bool ada_selesai_ = false;    // the last completion raised, for TIRUAN_WEBVIEW2_SELESAI_ULANG
    bool selesai_berhasil_ = false;
    COREWEBVIEW2_WEB_ERROR_STATUS selesai_galat_{};
    UINT64 selesai_id_ = 0;
    std::chrono::steady_clock::time_point awal_navigasi_;  // for TIRUAN_WEBVIEW2_CATAT_WAKTU
    std::string skema_navigasi_;
    bool galat_aktif_ = false;    // ... and it is an error page
    bool mencetak_ = false;       // a Print is under way
    // The failed main-frame navigation's status, for its error page's load; and the
    // navigation whose certificate was refused, already reported.
    COREWEBVIEW2_WEB_ERROR_STATUS galat_tunggu_ = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
    UINT64 id_sertifikat_ = 0;

    // The probe out, if any; shared with its answer, which may come after the web view went.
    struct Uji {
        bool keluar = false;
        unsigned long long ke = 0;
    };
    std::shared_ptr<Uji> uji_ = std::make_shared<Uji>();
    UINT_PTR pewaktu_jaga_ = 0;
    std::chrono::steady_clock::time_point uji_sejak_, lapor_terakhir_;
};

}  // namespace tiruan
