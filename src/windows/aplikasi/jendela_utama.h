#pragma once
// The main window `utama`: an ordinary decorated, resizable top-level window whose whole
// client area is the web view. It takes answers and fullscreen requests from worker threads
// through its message queue and applies them on the UI thread.

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "inti/catatan.h"
#include "inti/generasi_dokumen.h"
#include "inti/jembatan.h"
#include "inti/tugas_sekali.h"
#include "inti/konfigurasi.h"
#include "inti/pengawas_tampilan.h"
#include "perangkat/cetak_html_os.h"
#include "perangkat/jendela_os.h"
#include "windows/aplikasi/pegangan_aplikasi.h"

namespace pelanto {

class TampilanWeb;
class CetakHtmlWindows;
class LayarPelangganWindows;
class LayarPelangganOS;
struct BahanTampilanWeb;

class JendelaUtama final : public JendelaOS, private TindakanTampilan, private WaktuPengawas {
public:
    // Creates and shows the window; throws std::runtime_error with a description when it
    // cannot be created. `catatan`, the support log, outlives the window. UI thread.
    JendelaUtama(HINSTANCE instans, int tampil, const Konfigurasi& konfigurasi, Catatan& catatan);
    ~JendelaUtama() override;
    JendelaUtama(const JendelaUtama&) = delete;
    JendelaUtama& operator=(const JendelaUtama&) = delete;

    // Starts the web view in the window, under the supervision of `PengawasTampilan`, which
    // decides how a failed process is recovered from and when to give up: a failure to build
    // the first web view ends the event loop with a failure status after the start-up
    // failure's line, giving up on a web view that had worked after the stop's line.
    // Recovery events go to the window's support log. UI thread.
    void mulai_tampilan_web(Jembatan& jembatan, std::vector<std::string> skrip, std::string agen_pengguna,
                            std::optional<std::wstring> folder_profil);

    // Carries an answer for the document showing now to the UI thread: made on the UI
    // thread, called from any thread, never throws. An answer that cannot be posted (the window is gone) is dropped, and so
    // is one that arrives after another top-level document has begun.
    std::shared_ptr<const PengirimJawaban> pengirim_jawaban() const;

    // Runs `kerja` on the UI thread once the message now being handled is done; from any
    // thread. False (and `kerja` dropped) when the window takes no more work.
    bool jalankan_nanti(TugasSekali kerja) noexcept;

    // From any thread: false when the window can take no more requests.
    bool minta_layar_penuh(bool nyala) override;

    // The window's HTML printing, in a print view of its own beside the web view; it lives
    // as long as the window.
    CetakHtmlOS& cetak_html() noexcept;

    // The customer's display on another monitor, kept by the window; it lives as long as
    // the window.
    LayarPelangganOS& layar_pelanggan() noexcept;

    // Ends the event loop with a failure status after writing the start-up failure's line.
    // UI thread.
    void gagal_mulai(const std::string& pesan) noexcept;

    // Destroys the window, and with it its web view, before the failure dialog shows; its
    // loop has ended. UI thread.
    void hancurkan() noexcept;

private:
    static WNDCLASSEXW kelas(HINSTANCE instans, HICON ikon);
    static LRESULT CALLBACK prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept;
    LRESULT tangani(UINT pesan, WPARAM w, LPARAM l);
    void atur_ukuran_awal();
    void batas_minimum(MINMAXINFO& info) const;
    void terapkan_layar_penuh(bool nyala);
    void tutupi_monitor();
    void selesai(int kode) noexcept;

    // What the supervisor has the window do, and its clock, timer and queue.
    void bangun(std::uint64_t nomor) override;
    bool buka_halaman_lokal() override;
    void tutup() override;
    void menyerah(const std::string& sebab, bool saat_mulai) override;
    std::uint64_t sekarang_ms() override;
    bool pasang_pewaktu(std::uint64_t tunda_ms) override;
    void batalkan_pewaktu() override;
    bool kirim(std::function<void()> kerja) override;

    const Konfigurasi& konfigurasi_;
    Catatan& catatan_;
    PeganganIkon ikon_;   // outlives the class that shows it
    KelasJendela kelas_;
    HWND hwnd_ = nullptr;             // the UI thread's; null once destroyed
    KabarSesi kabar_sesi_;            // remote-desktop reconnects, for fullscreen
    HWND tujuan_pos_ = nullptr;       // the same window, for posting from other threads
    std::atomic<bool> menerima_{false};
    int kode_keluar_ = 0;             // the loop's exit status; a start-up failure sticks
    std::shared_ptr<TampilanWeb> tampilan_;       // the current web view, whose number the supervisor keeps
    std::shared_ptr<TampilanWeb> tampilan_lama_;  // closed, waiting for its browser to exit
    std::unique_ptr<BahanTampilanWeb> bahan_tampilan_;  // to build the web view again
    std::unique_ptr<PengawasTampilan> pengawas_;
    std::unique_ptr<GenerasiDokumen> generasi_;  // the web view's top-level documents
    std::unique_ptr<CetakHtmlWindows> cetak_html_;  // made with the window, its view on first use
    std::unique_ptr<LayarPelangganWindows> layar_;  // made with the window, its view with the web view's environment

    // Fullscreen: the placement and style to return to.
    bool layar_penuh_ = false;
    WINDOWPLACEMENT tempat_semula_{};
    LONG_PTR gaya_semula_ = 0;
};

}  // namespace pelanto
