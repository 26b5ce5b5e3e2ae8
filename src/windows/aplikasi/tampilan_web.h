#pragma once
// The main window's web view: the WebView2 environment, controller and core, its settings,
// the document-start scripts, the local content, the navigation policy, the refusal of new
// windows and the page's side of the bridge. Owned by the main window; UI thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
        Jembatan* jembatan = nullptr;
        std::shared_ptr<const PengirimJawaban> kirim;  // carries an answer to the UI thread
        std::vector<std::string> skrip;                // the document-start scripts, in order
        std::string agen_pengguna;
        std::optional<std::wstring> folder_profil;     // none: WebView2's default
        // A start-up failure with its description; reported at most once. When it is a
        // missing runtime, the "Error" dialog has already been shown and closed.
        std::function<void(const std::string&)> gagal;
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

private:
    void gagal(const std::string& pesan) noexcept;
    void lingkungan_gagal(HRESULT hr) noexcept;
    HRESULT lingkungan_siap(HRESULT hasil, ICoreWebView2Environment* lingkungan);
    HRESULT pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali);
    HRESULT pasang_pengaturan();
    HRESULT pasang_sumber_lokal();
    HRESULT pasang_navigasi();
    HRESULT pasang_jembatan();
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
