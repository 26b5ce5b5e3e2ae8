#pragma once
// The main window's web view, from the WebView2 environment to the controller and its core,
// ending in the navigation to the local connection page. What the core web view is given
// (settings, local content, navigation, bridge, reports, scripts) is registered by the files
// listed in pemasangan_web.h. Owned by the main window; UI thread only. Nothing here blocks or
// opens a dialog inside a WebView2 callback: such work is handed to the window, which runs it
// once the callback has returned.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "inti/catatan.h"
#include "inti/gerbang_skrip.h"
#include "inti/jembatan.h"
#include "inti/konfigurasi.h"
#include "inti/pengawas_tampilan.h"
#include "windows/aplikasi/daftar_acara.h"
#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

class TampilanWeb final : public std::enable_shared_from_this<TampilanWeb> {
public:
    struct Bahan {
        HWND induk = nullptr;
        const Konfigurasi* konfigurasi = nullptr;
        Catatan* catatan = nullptr;  // the support log (required): refused navigations, the runtime's version
        Jembatan* jembatan = nullptr;
        // Carries the answers to requests of the document showing now to the UI thread.
        std::function<std::shared_ptr<const PengirimJawaban>()> pengirim;
        // A new top-level document began: answers to the documents before it are dropped.
        std::function<void()> dokumen_baru;
        // A top-level navigation completed successfully on this address, inside WebView2's
        // callback.
        std::function<void(std::string url)> halaman_termuat;
        NantiUi nanti;
        // A process of this web view failed, and its browser processes have all exited:
        // both called inside WebView2's callback.
        std::function<void(KegagalanProses)> proses_gagal;
        std::function<void()> peramban_selesai;
        std::vector<std::string> skrip;                // the document-start scripts, in order
        std::string agen_pengguna;
        std::optional<std::wstring> folder_profil;     // none: WebView2's default
        // A failure to build the web view, with its description; reported at most once, maybe
        // inside a callback. `bisa_diulang` is false for a missing runtime, whose "Error"
        // dialog has already been shown and closed: building again cannot help there.
        std::function<void(const std::string& pesan, bool bisa_diulang)> gagal;
        // The build shows the cashier a dialog (the missing runtime's) and reports its failure
        // once it is closed; called before the dialog shows, outside any callback.
        std::function<void()> menunggu_kasir;
    };

    // Asks WebView2 for its environment. Everything else follows in callbacks on the UI
    // thread, ending in the navigation to the local connection page.
    static std::shared_ptr<TampilanWeb> mulai(Bahan bahan);

    explicit TampilanWeb(Bahan bahan);
    TampilanWeb(const TampilanWeb&) = delete;
    TampilanWeb& operator=(const TampilanWeb&) = delete;
    // Removes every registration in reverse order, then closes the controller and lets the
    // environment go.
    ~TampilanWeb();

    // Removes the web view's registrations and closes its controller; the environment stays,
    // still reporting its browser's exit, until this object goes.
    void tutup() noexcept;

    // Its environment, once WebView2 has made it; the print view is made from the same one.
    const PenunjukCom<ICoreWebView2Environment>& lingkungan() const noexcept { return lingkungan_; }

    void atur_batas(const RECT& klien) noexcept;
    void induk_berpindah() noexcept;
    void beri_fokus() noexcept;
    void atur_terlihat(bool terlihat) noexcept;
    // Hands an answer (a JSON text) to the page; dropped while there is no web view.
    void kirim_jawaban(const std::string& json) noexcept;
    // Starts again at the local connection page, which moves on to the service by itself.
    // True when the navigation was accepted, or when the web view is still being built and
    // will go there by itself; false when the web view takes no navigation.
    bool kembali_ke_halaman_lokal() noexcept;

private:
    void gagal(const std::string& pesan, bool bisa_diulang = true) noexcept;
    void lingkungan_gagal(HRESULT hr) noexcept;
    void catat_versi_runtime() noexcept;
    HRESULT lingkungan_siap(HRESULT hasil, ICoreWebView2Environment* lingkungan);
    HRESULT pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali);
    void skrip_selesai(bool berhasil) noexcept;
    void buka_halaman_lokal() noexcept;

    Bahan bahan_;
    bool sudah_gagal_ = false;
    bool terbuka_ = false;  // the first navigation has been asked for
    bool ditutup_ = false;  // tutup() has run: nothing more is built
    GerbangSkrip gerbang_;
    PenunjukCom<ICoreWebView2Environment> lingkungan_;
    PenunjukCom<ICoreWebView2Controller> pengendali_;
    PenunjukCom<ICoreWebView2> web_;
    DaftarAcara acara_lingkungan_;  // the environment's own, kept after tutup()
    DaftarAcara acara_;             // the web view's
};

}  // namespace pelanto
