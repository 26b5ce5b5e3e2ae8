// The shell's entry point: builds the application on the process's main thread, which
// becomes the UI thread, and hands that thread to the event loop until the main window
// closes. The program reads no arguments, environment variables or files of its own.

#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <exception>
#include <iterator>
#include <optional>
#include <string>

#include "inti/konfigurasi.h"
#include "inti/peristiwa_catatan.h"
#include "inti/satu_program.h"
#include "inti/skrip_halaman.h"
#include "konfigurasi_terbangun.h"
#include "perangkat/akhir_hari.h"
#include "perangkat/folder_profil.h"
#include "windows/aplikasi/dialog_gagal.h"
#include "windows/aplikasi/gagal_dijalankan.h"
#include "windows/aplikasi/instans_tunggal.h"
#include "windows/aplikasi/jendela_utama.h"
#include "windows/aplikasi/teks_lebar.h"
#include "windows/akhir_proses.h"
#include "windows/catatan_windows.h"
#include "windows/keterangan_mulai_windows.h"
#include "windows/rakitan.h"

namespace {

constexpr int STATUS_GAGAL = 1;

// The support log, made on first use, before anything else can fail. It is never destroyed:
// the process ends with ExitProcess, which would stop its thread anywhere, so every end
// first waits for the log (akhiri_proses).
pelanto::Catatan& catatan() {
    static pelanto::Catatan* const c = [] () -> pelanto::Catatan* {
        try {
            return pelanto::buat_catatan_windows(pelanto::terbangun::ID_APLIKASI).release();
        } catch (...) {
            static pelanto::CatatanKosong kosong;  // no memory or thread: the program runs unlogged
            return &kosong;
        }
    }();
    return *c;
}

HINSTANCE instans_program = nullptr;
// The rule "one program per user session", once this launch holds it.
pelanto::InstansTunggal* aturan_satu_program = nullptr;

void tulis_galat(std::string_view baris) noexcept {
    std::fwrite(baris.data(), 1, baris.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The debug switch PELANTO_TANDA_CETAK=1: each HTML receipt's stage marks, one line a print
// on the standard error stream, for the figure script (tests/program/ukur_cetak_html.mjs).
class TandaKeGalat final : public pelanto::Catatan {
public:
    void catat(std::string_view baris) noexcept override {
        try {
            const std::string b = std::string(baris) + '\n';
            std::fwrite(b.data(), 1, b.size(), stderr);
            std::fflush(stderr);
        } catch (...) {
        }
    }
};

bool tanda_cetak_diminta() noexcept {
    wchar_t buf[8];
    const DWORD n = GetEnvironmentVariableW(L"PELANTO_TANDA_CETAK", buf, static_cast<DWORD>(std::size(buf)));
    return n == 1 && buf[0] == L'1';
}

// Ends the process with `status` after a failure (its line already written): the rule is
// given up, so that a new launch is not held off while the cashier reads the reason; the
// main window, when there still is one, is destroyed and its web view with it, so that
// nothing runs behind the dialog; then the dialog with the reason, unless the cashier was
// already shown one.
[[noreturn]] void akhiri_setelah_gagal(UINT status, pelanto::JendelaUtama* jendela = nullptr) noexcept {
    if (aturan_satu_program) aturan_satu_program->lepas();
    if (jendela) jendela->hancurkan();
    // A window that closed asked the loop to end; a quit message left in the queue would
    // close the dialog at once.
    MSG keluar;
    while (PeekMessageW(&keluar, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    try {
        if (const auto kegagalan = pelanto::kegagalan_untuk_kasir())
            static_cast<void>(pelanto::tampilkan_dialog_gagal(instans_program, *kegagalan));
    } catch (...) {
        // No memory for the reason: the line on stderr stays the only trace.
    }
    pelanto::akhiri_proses(catatan(), static_cast<int>(status));
}

[[noreturn]] void gagal_dijalankan(std::string_view sebab) noexcept {
    pelanto::tulis_gagal_dijalankan(sebab, catatan());
    akhiri_setelah_gagal(STATUS_GAGAL);
}

void atur_kesadaran_dpi() noexcept {
    // Per-monitor v2 where Windows has it (1703 and later), else per-monitor. Neither is
    // fatal: an unaware window is blurry, not broken.
    if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
    static_cast<void>(SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE));
}

[[noreturn]] void jalankan(HINSTANCE instans, int tampil) {
    atur_kesadaran_dpi();

    // One program per user session, decided before anything else: a launch that hands over
    // to the running program creates no web view and touches no folder of the program's.
    // Static: held until the process ends, even while an exception leaves this frame.
    static pelanto::InstansTunggal aturan(pelanto::ke_utf16(pelanto::terbangun::ID_APLIKASI));
    switch (pelanto::tentukan_peluncuran(aturan)) {
        case pelanto::Peluncuran::diserahkan:
        case pelanto::Peluncuran::diantrekan:
            // Not logged here: the running program logs the hand-over (a busy one once it
            // gets to it), and this launch opens no folder of the program's.
            ExitProcess(0);
        case pelanto::Peluncuran::tak_dijawab:
            gagal_dijalankan("Pelanto Vuzoz yang sudah terbuka tidak menjawab. Tunggu sebentar, lalu buka lagi");
        case pelanto::Peluncuran::pertama:
            break;
    }
    aturan_satu_program = &aturan;

    catatan().catat(pelanto::peristiwa_mulai(
        pelanto::keterangan_mulai_windows(pelanto::terbangun::NAMA_PRODUK, pelanto::terbangun::VERSI)));
    // The UI thread is a single-threaded apartment: WebView2 and the shell's launcher need it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (FAILED(com)) gagal_dijalankan("COM tidak bisa dimulai");

    // Declared before the services: they go first, their pools finishing the commands that
    // may still reach the window, and only then the window.
    std::optional<pelanto::JendelaUtama> jendela;

    // Building the application: the configuration (once), the run's bridge key, the services,
    // the pools and the bridge.
    const pelanto::Konfigurasi& k = pelanto::konfigurasi();
    const auto rakitan = pelanto::Rakitan::buat(k, tulis_galat, catatan());
    if (!rakitan) gagal_dijalankan("kunci jembatan tidak bisa dibuat");

    // The start-up hook: the web view's profile folder, then the main window and its web view.
    const auto folder = pelanto::siapkan_folder_profil(rakitan->penyimpanan(), k.id_aplikasi);
    if (folder.gagal) gagal_dijalankan("folder data aplikasi tidak bisa dibuat");
    std::optional<std::wstring> folder_profil;
    if (folder.jalur) folder_profil.emplace(folder.jalur->begin(), folder.jalur->end());
    jendela.emplace(instans, tampil, k, rakitan->catatan());
    rakitan->pasang_jendela_utama(*jendela);
    rakitan->pasang_cetak_html(jendela->cetak_html());
    static TandaKeGalat tanda_cetak;
    if (tanda_cetak_diminta()) rakitan->pasang_tanda_cetak(tanda_cetak);
    rakitan->pasang_layar_pelanggan(jendela->layar_pelanggan());
    jendela->mulai_tampilan_web(rakitan->jembatan(), pelanto::skrip_awal_dokumen(k, rakitan->kunci()),
                                pelanto::agen_pengguna(k), std::move(folder_profil));
    // From here on this thread only serves its message loop: later launches may hand over.
    aturan.siap();

    MSG pesan;
    BOOL ada;
    while ((ada = GetMessageW(&pesan, nullptr, 0, 0)) > 0) {
        TranslateMessage(&pesan);
        DispatchMessageW(&pesan);
    }
    if (ada < 0) {
        pelanto::tulis_gagal_dijalankan("antrean pesan rusak", catatan());
        akhiri_setelah_gagal(STATUS_GAGAL, &*jendela);
    }

    // The loop has ended: the process ends here, abandoning any command still running
    // rather than waiting for the pools to drain. A failure status means the window gave
    // up, after writing its line.
    const auto status = static_cast<UINT>(pesan.wParam);
    if (status != 0) akhiri_setelah_gagal(status, &*jendela);
    // Network receipts still going out get a few seconds; followed ones stay in their queues.
    pelanto::akhiri_hari(catatan(), pelanto::kiriman_berjalan(), pelanto::jalur_pengikut_proses().pengikut(),
                         pelanto::TUNGGU_KIRIMAN_AKHIR);
    pelanto::akhiri_proses(catatan(), 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instans, HINSTANCE, PWSTR, int tampil) {
    instans_program = instans;
    try {
        jalankan(instans, tampil);
    } catch (const std::exception& e) {
        gagal_dijalankan(e.what());
    } catch (...) {
        gagal_dijalankan("galat tak dikenal");
    }
}
