// Test helper, run under Wine: starts the shell, waits for its "Error" task dialog, reads the
// dialog, whether the shell had a main window at that moment, and the main window behind it,
// closes the dialog the way it is told, and reports everything as one JSON line on stdout for
// the test script to judge.
//
//   pengamat_dialog.exe ok|tutup|sesi PROGRAM [ARGUMENTS...]
//
// ok: presses the OK button. tutup: asks the dialog to close through its system menu (the
// path of the title bar's close button and Alt+F4), which a task dialog honours only when it
// allows cancelling. sesi: ends the user's session as far as the main window can tell. The
// shell's stderr is passed through.

#include <windows.h>

#include <cstdio>
#include <string>

#include "../bantu/laporan_windows.h"

namespace {

using pelanto::uji::cari_jendela_proses;
using pelanto::uji::json_teks;
using pelanto::uji::kotak_json;
using pelanto::uji::kelas_jendela;
using pelanto::uji::kutip;
using pelanto::uji::teks_jendela;

// Whether process `pid` has a main window of the shell, shown or not.
bool ada_jendela_utama(DWORD pid) {
    for (HWND h = nullptr; (h = FindWindowExW(nullptr, h, L"PelantoVuzozUtama", nullptr)) != nullptr;) {
        DWORD milik = 0;
        GetWindowThreadProcessId(h, &milik);
        if (milik == pid) return true;
    }
    return false;
}

std::string pasangan(long a, long b) {
    char b_[48];
    std::snprintf(b_, sizeof b_, "[%ld,%ld]", a, b);
    return b_;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("pakai: pengamat_dialog ok|tutup|sesi PROGRAM [ARGUMEN...]\n", stderr);
        return 2;
    }
    const std::wstring aksi = argv[1];
    std::wstring baris = kutip(argv[2]);
    for (int i = 3; i < argc; ++i) baris += L" " + kutip(argv[i]);

    GetDesktopWindow();  // under Wine, the desktop (and its display) exists before the shell starts

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_ERROR_HANDLE);  // stdout stays the report's
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE h : {si.hStdInput, si.hStdError}) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER frek, t0, t1;
    QueryPerformanceFrequency(&frek);
    QueryPerformanceCounter(&t0);
    if (!CreateProcessW(argv[2], baris.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("{\"galat\":\"CreateProcessW %lu\"}\n", GetLastError());
        return 1;
    }

    HWND dialog = nullptr;
    HWND pemilik = nullptr;
    for (int i = 0; i < 12000 && !dialog; ++i) {  // up to 60 s: a cold Wine prefix is slow
        dialog = cari_jendela_proses(pi.dwProcessId, [](HWND h) { return kelas_jendela(h) == L"#32770"; });
        if (dialog || WaitForSingleObject(pi.hProcess, 5) == WAIT_OBJECT_0) break;
    }
    QueryPerformanceCounter(&t1);
    std::string laporan = "{";
    if (!dialog) {
        laporan += "\"dialog\":null";
    } else {
        const HWND d = dialog;
        const double ms = 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(frek.QuadPart);
        char angka[32];
        std::snprintf(angka, sizeof angka, "%.0f", ms);
        laporan += "\"muncul_ms\":" + std::string(angka);
        laporan += ",\"dialog\":" + pelanto::uji::laporan_dialog(d);
        // Whether the main window still existed while the dialog showed.
        laporan += std::string(",\"ada_jendela_utama\":") + (ada_jendela_utama(pi.dwProcessId) ? "true" : "false");

        // The main window behind the dialog: its title, client size, place on its monitor's
        // work area, and minimum size.
        pemilik = GetWindow(d, GW_OWNER);
        if (pemilik) {
            RECT k{};
            GetClientRect(pemilik, &k);
            laporan += ",\"pemilik\":{\"judul\":" + json_teks(teks_jendela(pemilik));
            laporan += ",\"klien\":" + pasangan(k.right, k.bottom);
            RECT j{};
            GetWindowRect(pemilik, &j);
            MONITORINFO m{};
            m.cbSize = sizeof m;
            GetMonitorInfoW(MonitorFromWindow(pemilik, MONITOR_DEFAULTTONEAREST), &m);
            laporan += ",\"jendela\":" + kotak_json(j) + ",\"area_kerja\":" + kotak_json(m.rcWork);
            // Windows holds a window to its WM_GETMINMAXINFO minimum when it is resized.
            SetWindowPos(pemilik, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            GetClientRect(pemilik, &k);
            laporan += ",\"klien_terkecil\":" + pasangan(k.right, k.bottom) + "}";
        }

        if (aksi == L"ok") {
            HWND ok = GetDlgItem(d, IDOK);
            if (ok) PostMessageW(ok, BM_CLICK, 0, 0);
        } else if (aksi == L"sesi" && pemilik) {
            // What Windows sends the main window when the user's session ends.
            DWORD_PTR jawaban = 0;
            SendMessageTimeoutW(pemilik, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &jawaban);
            laporan += std::string(",\"boleh_berakhir\":") + (jawaban ? "true" : "false");
            SendMessageTimeoutW(pemilik, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &jawaban);
        } else {
            PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    }
    LARGE_INTEGER t2, t3;
    QueryPerformanceCounter(&t2);
    const bool selesai = WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0;
    QueryPerformanceCounter(&t3);
    laporan += std::string(",\"selesai\":") + (selesai ? "true" : "false");
    {
        char angka[32];
        std::snprintf(angka, sizeof angka, "%.0f",
                      1000.0 * static_cast<double>(t3.QuadPart - t2.QuadPart) / static_cast<double>(frek.QuadPart));
        laporan += ",\"berakhir_ms\":" + std::string(angka);
    }
    if (!selesai) {
        // Leave nothing running: press OK, then end the program this helper started.
        if (dialog) PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    DWORD kode = 0;
    GetExitCodeProcess(pi.hProcess, &kode);
    laporan += ",\"kode_keluar\":" + std::to_string(kode) + "}\n";
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::fputs(laporan.c_str(), stdout);
    return 0;
}
