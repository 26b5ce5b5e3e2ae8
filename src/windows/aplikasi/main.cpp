// The shell's entry point: builds the application on the process's main thread, which
// becomes the UI thread, and hands that thread to the event loop until the main window
// closes. The program reads no arguments, environment variables or files of its own.

#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "inti/konfigurasi.h"
#include "inti/skrip_halaman.h"
#include "perangkat/folder_profil.h"
#include "windows/aplikasi/gagal_dijalankan.h"
#include "windows/aplikasi/jendela_utama.h"
#include "windows/rakitan.h"

namespace {

constexpr int STATUS_GAGAL = 1;

void tulis_galat(std::string_view baris) noexcept {
    std::fwrite(baris.data(), 1, baris.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

[[noreturn]] void gagal_dijalankan(std::string_view sebab) noexcept {
    pelanto::tulis_gagal_dijalankan(sebab);
    ExitProcess(STATUS_GAGAL);
}

void atur_kesadaran_dpi() noexcept {
    // Per-monitor v2 where Windows has it (1703 and later), else per-monitor. Neither is
    // fatal: an unaware window is blurry, not broken.
    if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
    static_cast<void>(SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE));
}

[[noreturn]] void jalankan(HINSTANCE instans, int tampil) {
    atur_kesadaran_dpi();
    // The UI thread is a single-threaded apartment: WebView2 and the shell's launcher need it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (FAILED(com)) gagal_dijalankan("COM tidak bisa dimulai");

    // Declared before the services: they go first, their pools finishing the commands that
    // may still reach the window, and only then the window.
    std::optional<pelanto::JendelaUtama> jendela;

    // Building the application: the configuration (once), the run's bridge key, the services,
    // the pools and the bridge.
    const pelanto::Konfigurasi& k = pelanto::konfigurasi();
    const auto rakitan = pelanto::Rakitan::buat(k, tulis_galat);
    if (!rakitan) gagal_dijalankan("kunci jembatan tidak bisa dibuat");

    // The start-up hook: the web view's profile folder, then the main window and its web view.
    const auto folder = pelanto::siapkan_folder_profil(rakitan->penyimpanan(), k.id_aplikasi);
    if (folder.gagal) gagal_dijalankan("folder data aplikasi tidak bisa dibuat");
    std::optional<std::wstring> folder_profil;
    if (folder.jalur) folder_profil.emplace(folder.jalur->begin(), folder.jalur->end());
    jendela.emplace(instans, tampil, k);
    rakitan->pasang_jendela_utama(*jendela);
    jendela->mulai_tampilan_web(rakitan->jembatan(), pelanto::skrip_awal_dokumen(k, rakitan->kunci()),
                                pelanto::agen_pengguna(k), std::move(folder_profil), rakitan->catatan());

    MSG pesan;
    BOOL ada;
    while ((ada = GetMessageW(&pesan, nullptr, 0, 0)) > 0) {
        TranslateMessage(&pesan);
        DispatchMessageW(&pesan);
    }
    if (ada < 0) gagal_dijalankan("antrean pesan rusak");

    // The loop has ended: the process ends here, abandoning any command still running
    // rather than waiting for the pools to drain.
    std::fflush(stderr);
    ExitProcess(static_cast<UINT>(pesan.wParam));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instans, HINSTANCE, PWSTR, int tampil) {
    try {
        jalankan(instans, tampil);
    } catch (const std::exception& e) {
        gagal_dijalankan(e.what());
    } catch (...) {
        gagal_dijalankan("galat tak dikenal");
    }
}
