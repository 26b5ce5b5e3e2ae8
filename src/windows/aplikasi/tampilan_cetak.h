#pragma once
// The print view: a second web view of the main view's environment (tampilan_kedua.h), in
// the off-screen tool window (jendela_cetak.h), that receipts are drawn or printed in. It never gets the bridge,
// the page object, the main view's scripts or its settings; what it does get is registered
// by the files listed in pemasangan_cetak.h. Owned by the window's HTML printing
// (cetak_html_windows.h); UI thread only. Its reports come inside WebView2's callbacks: the
// receiver posts what it does.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inti/konfigurasi.h"
#include "windows/aplikasi/tampilan_kedua.h"

namespace pelanto {

class TampilanCetak final : public TampilanKedua {
public:
    struct Bahan {
        PenunjukCom<ICoreWebView2Environment> lingkungan;  // the main view's
        HWND induk = nullptr;                                // the tool window
        const Konfigurasi* konfigurasi = nullptr;
        std::function<void(bool berhasil)> siap;  // the view can take a document, or never will
        // By WebView2's navigation id: the document handed over began its navigation (its id);
        // a document began to show; a navigation completed (any: the receiver knows its own).
        std::function<void(std::uint64_t id)> dimulai;
        std::function<void(std::uint64_t id)> tampil;
        std::function<void(std::uint64_t id, bool berhasil)> termuat;
        std::function<void()> mati;  // its process is gone: nothing more here
    };

    // Asks the environment for a controller; `siap` follows.
    static std::shared_ptr<TampilanCetak> mulai(Bahan bahan);

    explicit TampilanCetak(Bahan bahan);
    ~TampilanCetak() override = default;

    // Shows `html` (UTF-8) as a document of its own address on the private origin
    // (inti/sumber_cetak.h), served by the view itself; false when the view took no
    // navigation. Only the navigation this begins is allowed (`dimulai` gets its id); the
    // document's own are cancelled.
    bool buka(const std::string& html) noexcept;
    // Shows a blank page, so that nothing of a receipt runs or stays between prints.
    void kosongkan() noexcept;

    // A DevTools Protocol call on this view; `selesai(hasil, json)` gets WebView2's outcome and
    // the result object (or the error), later, inside WebView2's callback. The failure when it
    // could not be asked (`selesai` is then never called).
    HRESULT panggil_cdp(const char* metode, const std::string& parameter,
                        std::function<void(HRESULT hasil, std::string json)> selesai) noexcept;

    // The other way of drawing, without DevTools (inti/cara_gambar_cetak.h).
    // The view's size in device px and device px per CSS px (RasterizationScale, monitor
    // scale changes ignored, bounds in raw px): the page is laid out lebar_px / skala CSS px
    // wide. False on a runtime without ICoreWebView2Controller3 or when refused.
    bool atur_ukuran(long lebar_px, long tinggi_px, double skala) noexcept;
    // A script in the document; `selesai(berhasil, json)` gets its value as JSON, later, inside
    // WebView2's callback. False when it could not be asked.
    bool jalankan_skrip(const std::string& skrip, std::function<void(bool berhasil, std::string json)> selesai) noexcept;
    // The view as it is drawn now, as PNG (CapturePreview into a memory stream); `selesai`
    // gets the bytes, later, inside WebView2's callback. False when it could not be asked.
    bool pratinjau(std::function<void(bool berhasil, std::vector<std::uint8_t> png)> selesai) noexcept;

private:
    HRESULT buat_pengendali(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* penangan) override;
    bool pasang() override;

    Bahan bahan_;
    // What was asked for and has not yet begun: its navigation is the only one let through.
    enum class Diminta { tidak, dokumen, kosong } diminta_ = Diminta::tidak;
    // The document shown last, served to the requests for its address; one address per document.
    std::uint64_t nomor_dokumen_ = 0;
    std::string url_dokumen_;
    std::shared_ptr<const std::string> html_;
};

}  // namespace pelanto
