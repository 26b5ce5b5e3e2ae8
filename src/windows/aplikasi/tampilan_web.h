#pragma once
// The main window's web view: the WebView2 environment, controller and core, its settings,
// the document-start scripts, the local content, the navigation policy, the refusal of new
// windows, the page's side of the bridge, and the report of a failed web-view process.
// Owned by the main window; UI thread only. Nothing here blocks or opens a dialog inside a
// WebView2 callback: such work is handed to the window, which runs it once the callback
// has returned.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "inti/catatan.h"
#include "inti/gerbang_skrip.h"
#include "inti/jembatan.h"
#include "inti/konfigurasi.h"
#include "windows/aplikasi/daftar_acara.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

class TampilanWeb final : public std::enable_shared_from_this<TampilanWeb> {
public:
    struct Bahan {
        HWND induk = nullptr;
        const Konfigurasi* konfigurasi = nullptr;
        Catatan* catatan = nullptr;  // the support log: refused navigations, the runtime's version
        Jembatan* jembatan = nullptr;
        // Carries the answers to requests of the document showing now to the UI thread.
        std::function<std::shared_ptr<const PengirimJawaban>()> pengirim;
        // A new top-level document began: answers to the documents before it are dropped.
        std::function<void()> dokumen_baru;
        // Runs the work on the UI thread after the current callback has returned; false when
        // the window takes no more work.
        std::function<bool(std::function<void()>)> nanti;
        // A web-view process failed: the browser process (true), which takes the whole web
        // view with it, or the page's render process (false). Called through `nanti`.
        std::function<void(bool peramban)> proses_gagal;
        std::vector<std::string> skrip;                // the document-start scripts, in order
        std::string agen_pengguna;
        std::optional<std::wstring> folder_profil;     // none: WebView2's default
        // A failure to build the web view, with its description; reported at most once.
        // `bisa_diulang` is false for a missing runtime, whose "Error" dialog has already
        // been shown and closed: building again cannot help there.
        std::function<void(const std::string& pesan, bool bisa_diulang)> gagal;
    };

    // Asks WebView2 for its environment. Everything else follows in callbacks on the UI
    // thread, ending in the navigation to the local connection page.
    static std::shared_ptr<TampilanWeb> mulai(Bahan bahan);

    explicit TampilanWeb(Bahan bahan);
    TampilanWeb(const TampilanWeb&) = delete;
    TampilanWeb& operator=(const TampilanWeb&) = delete;
    // Removes every registration in reverse order, then closes the controller.
    ~TampilanWeb();

    void atur_batas(const RECT& klien) noexcept;
    void induk_berpindah() noexcept;
    void beri_fokus() noexcept;
    void atur_terlihat(bool terlihat) noexcept;
    // Hands an answer (a JSON text) to the page; dropped while there is no web view.
    void kirim_jawaban(const std::string& json) noexcept;
    // Starts again at the local connection page, which moves on to the service by itself.
    void buka_halaman_lokal() noexcept;

private:
    void gagal(const std::string& pesan, bool bisa_diulang = true) noexcept;
    void lingkungan_gagal(HRESULT hr) noexcept;
    void catat_versi_runtime() noexcept;
    HRESULT lingkungan_siap(HRESULT hasil, ICoreWebView2Environment* lingkungan);
    HRESULT pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali);
    HRESULT pasang_pengaturan();
    HRESULT pasang_sumber_lokal();
    HRESULT pasang_navigasi();
    HRESULT pasang_jembatan();
    HRESULT pasang_pemulihan();
    void tambah_skrip();
    void skrip_selesai(bool berhasil) noexcept;

    Bahan bahan_;
    bool sudah_gagal_ = false;
    GerbangSkrip gerbang_;
    PenunjukCom<ICoreWebView2Environment> lingkungan_;
    PenunjukCom<ICoreWebView2Controller> pengendali_;
    PenunjukCom<ICoreWebView2> web_;
    DaftarAcara acara_;
};

}  // namespace pelanto
