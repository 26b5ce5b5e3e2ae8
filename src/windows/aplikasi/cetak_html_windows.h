#pragma once
// The window's HTML printing: receipts drawn, or printed through a driver, in the print view
// (tampilan_cetak.h), one at a time, first come first served. The view is made on first use
// and kept, blank between prints; a view whose process failed fails the print it held and is
// let go, and the next print makes a new one, so the cashier's page and its recovery never
// hear of it. Each print's document is known by its own navigation: another's report moves
// no print on. Every print ends within its bound. Owned by the main window, which outlives the pools that call
// it.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "inti/batas_cetak_html.h"
#include "inti/cara_gambar_cetak.h"
#include "inti/catatan.h"
#include "inti/dokumen_cetak.h"
#include "inti/konfigurasi.h"
#include "inti/siapan_tampilan_cetak.h"
#include "inti/tugas_sekali.h"
#include "inti/ukuran_gambar_cetak.h"
#include "perangkat/cetak_html_os.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

class JendelaCetak;
class TampilanCetak;
struct PengaturanCetakDriver;

class CetakHtmlWindows final : public CetakHtmlOS {
public:
    struct Bahan {
        HINSTANCE instans = nullptr;
        HWND pemilik = nullptr;  // the main window
        const Konfigurasi* konfigurasi = nullptr;
        // Runs work on the UI thread after the current message; from any thread. False when
        // the window takes no more work (the work is then dropped).
        std::function<bool(TugasSekali)> nanti;
        // The main view's environment now; empty while it has none.
        std::function<PenunjukCom<ICoreWebView2Environment>()> lingkungan;
        Catatan* catatan = nullptr;  // the support log: which way the print view draws
    };

    explicit CetakHtmlWindows(Bahan bahan);
    ~CetakHtmlWindows() override;
    CetakHtmlWindows(const CetakHtmlWindows&) = delete;
    CetakHtmlWindows& operator=(const CetakHtmlWindows&) = delete;

    void gambar(PermintaanGambar permintaan, std::function<void(HasilGambar)> selesai) override;
    void cetak_driver(PermintaanDriver permintaan, std::function<void(AkhirDriver)> selesai) override;

    // The window is going: the print held and those waiting are dropped uncalled, and the view
    // is let go. UI thread.
    void berhenti() noexcept;
    // The cashier's web view is closed or built again: the print view, which shares its
    // browser, is let go with it, and the print it held fails as a stopped view's. Those
    // waiting go on in the next view. UI thread.
    void lepas_tampilan() noexcept;

private:
    struct TugasGambar {
        PermintaanGambar permintaan;
        std::function<void(HasilGambar)> selesai;
    };
    struct TugasDriver {
        PermintaanDriver permintaan;
        std::function<void(AkhirDriver)> selesai;
    };
    using Tugas = std::variant<TugasGambar, TugasDriver>;
    using Tahap = TahapCetak;

    void terima(Tugas tugas);
    void mulai_berikut() noexcept;
    void jalankan() noexcept;
    void tampilan_siap(std::uint64_t nomor, bool berhasil) noexcept;
    void muat() noexcept;
    // The view's layout set-up calls one after another, then `buka` hands the document over.
    void siapkan_tata(std::vector<PanggilanSiapan> panggilan, TataCetak tata, std::function<void()> buka) noexcept;
    void navigasi_selesai(std::uint64_t id, bool berhasil) noexcept;
    void dokumen_termuat(std::uint64_t nomor) noexcept;
    void ukuran_diketahui(double lebar_px, double tinggi_px) noexcept;
    void potret(double lebar_px, double tinggi_px, double skala) noexcept;
    // The other way: the view sized to the drawing, CapturePreview.
    void potret_pratinjau(const PotonganGambar& potongan) noexcept;
    // Until the view, at its new size, has its fonts and two animation frames drawn; then the
    // preview, kept only at the size asked for.
    void tunggu_bingkai(std::uint32_t lebar_titik, std::uint32_t tinggi_titik) noexcept;
    void ambil_pratinjau(std::uint32_t lebar_titik, std::uint32_t tinggi_titik) noexcept;
    void ukur_dengan_skrip() noexcept;
    // A DevTools call of the print held failed: that print fails, or, when the policy refused
    // the print's first call (`ditolak`), the print starts again the other way.
    void cdp_gagal(std::uint64_t nomor, bool pertama, bool ditolak) noexcept;
    void cetak() noexcept;
    // The stage marks of the print held, when they are asked for.
    TandaCetak* tanda() noexcept;
    void tandai(TahapTanda tahap) noexcept;
    void waktu_habis() noexcept;
    void tampilan_mati(std::uint64_t nomor_tampilan) noexcept;
    void langkah_gagal(std::uint64_t nomor) noexcept;
    // Ends the print held with this outcome; its answer goes out after the current callback.
    void akhiri_gambar(HasilGambar hasil) noexcept;
    void akhiri_driver(AkhirDriver akhir) noexcept;
    // The answer, then the next print, after the current callback.
    void akhiri(std::function<void()> jawab) noexcept;
    void buang_tampilan() noexcept;
    // Enters `tahap` and arms the timer with its bound.
    bool pasang_batas(Tahap tahap, std::uint64_t lewat_muat_ms = 0) noexcept;
    // A CDP call for the print held (number `nomor`): `lanjut` runs for a success of the same
    // print, a failure fails it.
    void cdp(const char* metode, const std::string& parameter, std::function<void(std::string json)> lanjut) noexcept;

    Bahan bahan_;
    // WebView2 may complete a call after this object is gone: every callback of the view
    // checks that this is still alive before it touches anything.
    std::shared_ptr<int> hidup_ = std::make_shared<int>(0);
    std::unique_ptr<JendelaCetak> jendela_;
    std::shared_ptr<TampilanCetak> tampilan_;
    std::uint64_t nomor_tampilan_ = 0;
    bool tampilan_siap_ = false;
    std::deque<Tugas> antrean_;
    std::optional<Tugas> kerja_;      // the print held now
    std::uint64_t nomor_kerja_ = 0;   // grows with every print, so a late report of an earlier one is known
    Tahap tahap_ = Tahap::kosong;
    bool berhenti_ = false;
    bool jawaban_tertunda_ = false;  // an answer is on its way; the next print starts after it
    std::uint64_t awal_muat_ms_ = 0;  // when the document was handed over
    DokumenCetak dokumen_;            // the print held's document, by its navigation
    std::unique_ptr<PengaturanCetakDriver> pengaturan_;  // the driver print's settings, checked before loading
    CaraGambarCetak cara_;            // which way this start draws
    SiapanTampilanCetak siapan_;      // the layout the view was set up with, as far as it is known
    unsigned cdp_ke_ = 0;             // DevTools calls asked for by the print held
};

}  // namespace pelanto
