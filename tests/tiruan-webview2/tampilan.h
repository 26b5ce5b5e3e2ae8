#pragma once
// The core web view, ICoreWebView2, over one page target of Chromium reached through a
// DevTools session of its own:
//   document-start scripts      Page.addScriptToEvaluateOnNewDocument, after chrome.webview
//   Navigate                    Page.navigate
//   NavigationStarting          Fetch.requestPaused for main-frame documents (every redirect
//                               hop pauses again; a cancel fails the request as Aborted and
//                               the page stays); Page.frameRequestedNavigation for schemes
//                               that make no request (mailto: and the like)
//   WebResourceRequested        Fetch.requestPaused for the filters; Fetch.fulfillRequest
//   WebMessageReceived          Runtime.bindingCalled from the main frame's document
//   PostWebMessageAsJson        Runtime.evaluate dispatching a "message" event
//   NewWindowRequested          a page target this one opened (from the environment)
//   ContentLoading              Page.frameNavigated for the main frame
//   ProcessFailed               Inspector.targetCrashed; the browser connection closing;
//                               RENDER_PROCESS_UNRESPONSIVE every JEDA_LAPOR_MACET while a
//                               Runtime.evaluate of the page has gone unanswered for
//                               BATAS_JAWAB (the page's script thread is busy)
//   ContextMenuRequested        on ICoreWebView2_11: see menu_konteks.h
// UI thread only.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "daftar_penangan.h"
#include "menu_konteks.h"
#include "sambungan_cdp.h"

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

    const std::string& target() const noexcept { return bahan_.target; }
    const std::string& konteks() const noexcept { return bahan_.konteks; }
    bool hidup() const noexcept { return !tertutup_ && !bahan_.cdp->putus(); }

    DaftarPenangan<ICoreWebView2NavigationStartingEventHandler> navigasi_mulai;
    DaftarPenangan<ICoreWebView2ContentLoadingEventHandler> memuat_konten;
    DaftarPenangan<ICoreWebView2ProcessFailedEventHandler> proses_gagal;
    DaftarPenangan<ICoreWebView2NewWindowRequestedEventHandler> jendela_baru_diminta;
    DaftarPenangan<ICoreWebView2WebResourceRequestedEventHandler> sumber_diminta;
    DaftarPenangan<ICoreWebView2WebMessageReceivedEventHandler> pesan_diterima;
    MenuKonteks menu_konteks;

    HRESULT tambah_skrip(const std::string& skrip, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* h);
    HRESULT navigasi(const std::string& uri);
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
    void permintaan_dijeda(const Json& p);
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
