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

#include "inti/batas_pemulihan.h"
#include "inti/catatan.h"
#include "inti/generasi_dokumen.h"
#include "inti/jembatan.h"
#include "inti/tugas_sekali.h"
#include "inti/konfigurasi.h"
#include "perangkat/jendela_os.h"
#include "windows/aplikasi/pegangan_aplikasi.h"

namespace pelanto {

class TampilanWeb;
struct BahanTampilanWeb;

class JendelaUtama final : public JendelaOS {
public:
    // Creates and shows the window; throws std::runtime_error with a description when it
    // cannot be created. `catatan`, the support log, outlives the window. UI thread.
    JendelaUtama(HINSTANCE instans, int tampil, const Konfigurasi& konfigurasi, Catatan& catatan);
    ~JendelaUtama() override;
    JendelaUtama(const JendelaUtama&) = delete;
    JendelaUtama& operator=(const JendelaUtama&) = delete;

    // Starts the web view in the window. A failure, now or later, ends the event loop with
    // a failure status after a line on stderr. A web view whose process fails is recovered:
    // after its render process, at the local connection page; after its browser process,
    // with a new web view built in the same way, tried again a second later while building
    // it fails. The third failure of either kind within a minute ends the loop as a
    // failure. UI thread.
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

    // Ends the event loop with this status after writing the line on stderr. UI thread.
    void gagal_mulai(const std::string& pesan) noexcept;

private:
    static WNDCLASSEXW kelas(HINSTANCE instans, HICON ikon);
    static LRESULT CALLBACK prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept;
    LRESULT tangani(UINT pesan, WPARAM w, LPARAM l);
    void atur_ukuran_awal();
    void batas_minimum(MINMAXINFO& info) const;
    void terapkan_layar_penuh(bool nyala);
    void pulihkan(bool peramban);
    void selesai(int kode) noexcept;

    const Konfigurasi& konfigurasi_;
    Catatan& catatan_;
    PeganganIkon ikon_;   // outlives the class that shows it
    KelasJendela kelas_;
    HWND hwnd_ = nullptr;             // the UI thread's; null once destroyed
    HWND tujuan_pos_ = nullptr;       // the same window, for posting from other threads
    std::atomic<bool> menerima_{false};
    int kode_keluar_ = 0;             // the loop's exit status; a start-up failure sticks
    std::shared_ptr<TampilanWeb> tampilan_;
    std::unique_ptr<BahanTampilanWeb> bahan_tampilan_;  // to build the web view again
    BatasPemulihan batas_pemulihan_;
    bool membangun_ulang_ = false;  // a web view is being built again after its browser went
    std::unique_ptr<GenerasiDokumen> generasi_;  // the web view's top-level documents

    // Fullscreen: the placement and style to return to.
    bool layar_penuh_ = false;
    WINDOWPLACEMENT tempat_semula_{};
    LONG_PTR gaya_semula_ = 0;
};

}  // namespace pelanto
