// Test helper, run under Wine inside the test's virtual desktop: starts the shell, passes its
// standard error through, and takes commands over a loopback TCP connection to the test
// (a program started in a desktop by explorer does not get the caller's standard input),
// one a line, answering each with one JSON line on the same connection:
//
//   pengamat_program.exe PORT PROGRAM
//     jendela  -> {"jendela": {...}} the main window: title, window and client rectangles,
//                 whether it has a frame, its monitor's and work area's rectangles, its DPI;
//                 {"jendela": null} while there is none
//     layar    -> {"layar": {...}} the customer's display window, as "jendela" reports the main
//                 window, with "alat" and "tanpa_aktif" (WS_EX_TOOLWINDOW, WS_EX_NOACTIVATE) and
//                 "terlihat"; {"layar": null} while there is none
//     turunkan_layar -> {"turunkan_layar": true|false} the display window made not topmost,
//                 as another topmost window (the taskbar) coming in front would leave it
//     klik_layar -> {"klik_layar": {"klik", "tombol", "depan"}} a child window of this
//                 helper's own thread put over the display window's client area (as the web
//                 view's windows are, from another process), then a click at its centre and a
//                 key, sent as input; whether the child got the click or the key within
//                 500 ms, and whether the main window is still the foreground window
//     cetak    -> {"cetak": {...}} the print view's window, as "layar" reports the display's;
//                 {"cetak": null} while there is none
//     geser_cetak -> {"geser_cetak": true|false} the print view's window moved onto the screen
//                 (0,0), where a monitor plugged in would put it, and sent WM_DISPLAYCHANGE as
//                 Windows sends it to every top-level window when the monitors change
//     tutup    -> {"tutup": true|false} WM_CLOSE posted to the main window, as by its close box
//     kecilkan, pulihkan -> {"tampil": true|false} the main window minimised, or restored, as by
//                 its caption buttons
//     kecilkan_windows -> {"dimiliki": N} the main window minimised as by its caption button,
//                 and each shown window it owns sent WM_SHOWWINDOW (FALSE, SW_PARENTCLOSING), as
//                 Windows sends it when an owner is minimised (Wine sends none): N were told
//     lain     -> {"lain": true|false} a window of this helper's own shown and made the
//                 foreground window, as another program the cashier turned to
//     bekukan  -> {"bekukan": true|false} the shell's UI thread suspended: a hung program
//     cairkan  -> {"cairkan": true|false} and resumed
//     macet    -> {"macet": true|false|null} Windows' judgement that the main window is hung
//                 (IsHungAppWindow); null while there is no main window
//     dialog   -> {"dialog": {...}} the shell's task dialog once it shows (within 60 s), read
//                 (see laporan_dialog) and closed by its button with id 1; {"dialog": null}
//                 when none showed
//     ukur     -> {"ukur": {"privat", "kerja", "handle", "gdi", "user", "utas", "jendela"}} the shell's
//                 private bytes and working set (GetProcessMemoryInfo), handle count, GDI and
//                 USER objects (GetGuiResources), threads (a toolhelp snapshot) and windows
//                 (top-level and their children)
//     akhiri   -> the shell is ended at once (cleaning up after a failed test)
//   PENGAMAT_MINIMAL=1 starts the shell minimised, as a "Minimized" shortcut does.
//   and when the shell ends, {"kode_keluar": N}, after which this helper ends too.
//
// A program started in a Wine virtual desktop hands no exit status back to the caller; this
// helper does.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "../bantu/laporan_windows.h"

namespace {

using pelanto::uji::cari_jendela_proses;
using pelanto::uji::json_teks;
using pelanto::uji::kelas_jendela;
using pelanto::uji::laporan_dialog;
using pelanto::uji::kotak_json;
using pelanto::uji::kutip;

std::mutex keluaran;
SOCKET kendali = INVALID_SOCKET;

void tulis(const std::string& baris) {
    std::lock_guard kunci(keluaran);
    const std::string isi = baris + "\n";
    send(kendali, isi.data(), static_cast<int>(isi.size()), 0);
}

// The connection to the test; on failure, the step and its Winsock error on stderr.
SOCKET sambung(unsigned short port) {
    WSADATA data;
    if (const int galat = WSAStartup(MAKEWORD(2, 2), &data); galat != 0) {
        std::fprintf(stderr, "pengamat_program: WSAStartup failed with %d\n", galat);
        return INVALID_SOCKET;
    }
    sockaddr_in alamat{};
    alamat.sin_family = AF_INET;
    alamat.sin_port = htons(port);
    alamat.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        std::fprintf(stderr, "pengamat_program: socket failed with %d\n", WSAGetLastError());
    } else if (connect(s, reinterpret_cast<sockaddr*>(&alamat), sizeof alamat) != 0) {
        std::fprintf(stderr, "pengamat_program: connect to 127.0.0.1:%u failed with %d\n", port, WSAGetLastError());
        closesocket(s);
        s = INVALID_SOCKET;
    }
    return s;
}

HWND jendela_utama(DWORD pid) {
    return cari_jendela_proses(pid, [](HWND h) { return kelas_jendela(h) == L"PelantoVuzozUtama"; });
}

HWND jendela_layar(DWORD pid) {
    return cari_jendela_proses(pid, [](HWND h) { return kelas_jendela(h) == L"PelantoVuzozLayarPelanggan"; });
}

HWND jendela_cetak(DWORD pid) {
    return cari_jendela_proses(pid, [](HWND h) { return kelas_jendela(h) == L"PelantoVuzozCetak"; });
}

// Minimises `utama` and tells the windows it owns as Windows does: the number told.
int kecilkan_seperti_windows(HWND utama) {
    if (utama == nullptr || !PostMessageW(utama, WM_SYSCOMMAND, SC_MINIMIZE, 0)) return -1;
    struct Pemilik {
        HWND utama;
        int n;
    } p{utama, 0};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* p = reinterpret_cast<Pemilik*>(l);
            if (GetWindow(h, GW_OWNER) == p->utama && IsWindowVisible(h)) {
                SendMessageW(h, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
                ++p->n;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&p));
    return p.n;
}

// A child window in the display, input sent at it, and what reached it.
std::string klik_layar(DWORD pid) {
    const HWND layar = jendela_layar(pid);
    if (layar == nullptr) return "{\"klik_layar\":null}";
    static bool terdaftar = false;
    static int klik = 0, tombol = 0;
    if (!terdaftar) {
        WNDCLASSW k{};
        k.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_LBUTTONDOWN || m == WM_POINTERDOWN) ++klik;
            if (m == WM_KEYDOWN || m == WM_CHAR) ++tombol;
            return DefWindowProcW(h, m, w, l);
        };
        k.hInstance = GetModuleHandleW(nullptr);
        k.lpszClassName = L"PengamatAnakLayar";
        terdaftar = RegisterClassW(&k) != 0;
    }
    klik = tombol = 0;
    RECT r{};
    GetClientRect(layar, &r);
    const HWND anak = CreateWindowExW(0, L"PengamatAnakLayar", L"", WS_CHILD | WS_VISIBLE, 0, 0, r.right, r.bottom,
                                      layar, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (anak == nullptr) return "{\"klik_layar\":null}";
    POINT tengah{r.right / 2, r.bottom / 2};
    ClientToScreen(layar, &tengah);
    SetCursorPos(tengah.x, tengah.y);
    INPUT masuk[4]{};
    masuk[0].type = masuk[1].type = INPUT_MOUSE;
    masuk[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    masuk[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    masuk[2].type = masuk[3].type = INPUT_KEYBOARD;
    masuk[2].ki.wVk = masuk[3].ki.wVk = 'A';
    masuk[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, masuk, sizeof(INPUT));
    // Absence can only be waited for: what input reaches within this goes to the child.
    const ULONGLONG akhir = GetTickCount64() + 500;
    while (GetTickCount64() < akhir) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(10);
    }
    const bool depan = GetForegroundWindow() == jendela_utama(pid);
    DestroyWindow(anak);
    return std::string("{\"klik_layar\":{\"klik\":") + (klik ? "true" : "false") + ",\"tombol\":" +
           (tombol ? "true" : "false") + ",\"depan\":" + (depan ? "true" : "false") + "}}";
}

HWND dialog_proses(DWORD pid) {
    return cari_jendela_proses(pid, [](HWND h) { return kelas_jendela(h) == L"#32770"; });
}

std::string laporan_jendela(HWND h, const char* kunci = "jendela") {
    if (h == nullptr) return std::string("{\"") + kunci + "\":null}";
    wchar_t judul[512];
    const int n = GetWindowTextW(h, judul, 512);
    RECT j{}, k{};
    GetWindowRect(h, &j);
    GetClientRect(h, &k);
    MONITORINFO m{};
    m.cbSize = sizeof m;
    GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &m);
    const LONG_PTR gaya = GetWindowLongPtrW(h, GWL_STYLE);
    std::string s = std::string("{\"") + kunci + "\":{\"judul\":" + json_teks(std::wstring(judul, static_cast<std::size_t>(n > 0 ? n : 0)));
    s += ",\"kotak\":" + kotak_json(j);
    s += ",\"klien\":[" + std::to_string(k.right) + "," + std::to_string(k.bottom) + "]";
    s += std::string(",\"berbingkai\":") + ((gaya & WS_CAPTION) == WS_CAPTION ? "true" : "false");
    s += std::string(",\"maksimal\":") + (IsZoomed(h) ? "true" : "false");
    s += ",\"monitor\":" + kotak_json(m.rcMonitor);
    s += ",\"kerja\":" + kotak_json(m.rcWork);
    s += ",\"dpi\":" + std::to_string(GetDpiForWindow(h));
    s += std::string(",\"minimal\":") + (IsIconic(h) ? "true" : "false");
    const LONG_PTR gaya_ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
    s += std::string(",\"alat\":") + ((gaya_ex & WS_EX_TOOLWINDOW) ? "true" : "false");
    s += std::string(",\"tanpa_aktif\":") + ((gaya_ex & WS_EX_NOACTIVATE) ? "true" : "false");
    s += std::string(",\"terlihat\":") + (IsWindowVisible(h) ? "true" : "false");
    s += std::string(",\"teratas\":") + ((gaya_ex & WS_EX_TOPMOST) ? "true" : "false");
    s += std::string(",\"masukan\":") + (IsWindowEnabled(h) ? "true" : "false");
    s += std::string(",\"di_luar\":") + (MonitorFromWindow(h, MONITOR_DEFAULTTONULL) ? "false" : "true");
    s += std::string(",\"depan\":") + (GetForegroundWindow() == h ? "true" : "false") + "}}";
    return s;
}

// The windows of process `pid`: its top-level windows and all their descendants.
int jumlah_jendela(DWORD pid) {
    struct Hitung {
        DWORD pid;
        int n;
    } hitung{pid, 0};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* c = reinterpret_cast<Hitung*>(l);
            DWORD milik = 0;
            GetWindowThreadProcessId(h, &milik);
            if (milik != c->pid) return TRUE;
            ++c->n;
            EnumChildWindows(
                h, [](HWND, LPARAM a) -> BOOL { return ++reinterpret_cast<Hitung*>(a)->n, TRUE; }, l);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&hitung));
    return hitung.n;
}

int jumlah_utas(DWORD pid) {
    const HANDLE potret = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (potret == INVALID_HANDLE_VALUE) return -1;
    int n = 0;
    THREADENTRY32 t{};
    t.dwSize = sizeof t;
    for (BOOL ada = Thread32First(potret, &t); ada; ada = Thread32Next(potret, &t)) {
        if (t.th32OwnerProcessID == pid) ++n;
    }
    CloseHandle(potret);
    return n;
}

std::string laporan_ukur(HANDLE proses, DWORD pid) {
    PROCESS_MEMORY_COUNTERS_EX m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(proses, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m);
    DWORD handle = 0;
    GetProcessHandleCount(proses, &handle);
    return "{\"ukur\":{\"privat\":" + std::to_string(m.PrivateUsage) + ",\"kerja\":" + std::to_string(m.WorkingSetSize) +
           ",\"handle\":" + std::to_string(handle) + ",\"gdi\":" + std::to_string(GetGuiResources(proses, GR_GDIOBJECTS)) +
           ",\"user\":" + std::to_string(GetGuiResources(proses, GR_USEROBJECTS)) +
           ",\"utas\":" + std::to_string(jumlah_utas(pid)) + ",\"jendela\":" + std::to_string(jumlah_jendela(pid)) + "}}";
}

// Shows a window of this helper on a thread of its own that serves it for good, and makes
// it the foreground window; true when it is.
bool jendela_lain() {
    HANDLE siap = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND lain = nullptr;
    std::thread([&lain, siap] {
        HWND h = CreateWindowExW(0, L"STATIC", L"lain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
        if (h) SetForegroundWindow(h);
        lain = h;
        SetEvent(siap);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    }).detach();
    WaitForSingleObject(siap, 10000);
    CloseHandle(siap);
    for (int i = 0; i < 100 && lain && GetForegroundWindow() != lain; ++i) Sleep(50);
    return lain && GetForegroundWindow() == lain;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("pakai: pengamat_program PORT PROGRAM\n", stderr);
        return 2;
    }
    kendali = sambung(static_cast<unsigned short>(_wtoi(argv[1])));
    if (kendali == INVALID_SOCKET) {
        std::fputs("pengamat_program: no connection to the test\n", stderr);
        std::fflush(stderr);
        return 3;
    }
    GetDesktopWindow();  // under Wine, the desktop (and its display) exists before the shell starts

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    wchar_t minimal[4];
    if (GetEnvironmentVariableW(L"PENGAMAT_MINIMAL", minimal, 4) == 1 && minimal[0] == L'1') {
        si.dwFlags |= STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWMINNOACTIVE;
    }
    si.hStdInput = nullptr;                          // the commands are this helper's
    si.hStdOutput = GetStdHandle(STD_ERROR_HANDLE);  // stdout stays the reports'
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    SetHandleInformation(si.hStdError, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    std::wstring baris = kutip(argv[2]);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(argv[2], baris.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        tulis("{\"galat\":\"CreateProcessW " + std::to_string(GetLastError()) + "\"}");
        return 1;
    }
    tulis("{\"pid\":" + std::to_string(pi.dwProcessId) + "}");

    std::thread([proses = pi.hProcess, utas = pi.hThread, pid = pi.dwProcessId] {
        std::string sisa;
        char buf[256];
        int n = 0;
        while ((n = recv(kendali, buf, sizeof buf, 0)) > 0) {
            sisa.append(buf, static_cast<std::size_t>(n));
            for (auto akhir = sisa.find('\n'); akhir != std::string::npos; akhir = sisa.find('\n')) {
                std::string perintah = sisa.substr(0, akhir);
                sisa.erase(0, akhir + 1);
                if (!perintah.empty() && perintah.back() == '\r') perintah.pop_back();
                if (perintah == "jendela") {
                    tulis(laporan_jendela(jendela_utama(pid)));
                } else if (perintah == "layar") {
                    tulis(laporan_jendela(jendela_layar(pid), "layar"));
                } else if (perintah == "turunkan_layar") {
                    const HWND h = jendela_layar(pid);
                    const bool ok = h && SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0,
                                                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                    tulis(std::string("{\"turunkan_layar\":") + (ok ? "true" : "false") + "}");
                } else if (perintah == "klik_layar") {
                    tulis(klik_layar(pid));
                } else if (perintah == "cetak") {
                    tulis(laporan_jendela(jendela_cetak(pid), "cetak"));
                } else if (perintah == "geser_cetak") {
                    const HWND h = jendela_cetak(pid);
                    const bool ok = h && SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                    if (ok) SendMessageW(h, WM_DISPLAYCHANGE, 32, MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
                    tulis(std::string("{\"geser_cetak\":") + (ok ? "true" : "false") + "}");
                } else if (perintah == "kecilkan_windows") {
                    tulis("{\"dimiliki\":" + std::to_string(kecilkan_seperti_windows(jendela_utama(pid))) + "}");
                } else if (perintah == "tutup") {
                    const HWND h = jendela_utama(pid);
                    const bool terkirim = h && PostMessageW(h, WM_CLOSE, 0, 0);
                    tulis(std::string("{\"tutup\":") + (terkirim ? "true" : "false") + "}");
                } else if (perintah == "kecilkan" || perintah == "pulihkan") {
                    const HWND h = jendela_utama(pid);
                    // SC_ as from the caption buttons: the window's own WM_SIZE follows.
                    const bool terkirim =
                        h && PostMessageW(h, WM_SYSCOMMAND, perintah == "kecilkan" ? SC_MINIMIZE : SC_RESTORE, 0);
                    tulis(std::string("{\"tampil\":") + (terkirim ? "true" : "false") + "}");
                } else if (perintah == "lain") {
                    tulis(std::string("{\"lain\":") + (jendela_lain() ? "true" : "false") + "}");
                } else if (perintah == "bekukan" || perintah == "cairkan") {
                    const DWORD hasil = perintah == "bekukan" ? SuspendThread(utas) : ResumeThread(utas);
                    tulis("{\"" + perintah + "\":" + (hasil != static_cast<DWORD>(-1) ? "true" : "false") + "}");
                } else if (perintah == "macet") {
                    const HWND h = jendela_utama(pid);
                    tulis(std::string("{\"macet\":") + (!h ? "null" : IsHungAppWindow(h) ? "true" : "false") + "}");
                } else if (perintah == "dialog") {
                    HWND d = nullptr;
                    for (int i = 0; i < 1200 && !(d = dialog_proses(pid)); ++i) {
                        if (WaitForSingleObject(proses, 50) == WAIT_OBJECT_0) break;
                    }
                    if (d) {
                        const std::string laporan = laporan_dialog(d);
                        PostMessageW(GetDlgItem(d, IDOK), BM_CLICK, 0, 0);
                        tulis("{\"dialog\":" + laporan + "}");
                    } else {
                        tulis("{\"dialog\":null}");
                    }
                } else if (perintah == "ukur") {
                    tulis(laporan_ukur(proses, pid));
                } else if (perintah == "akhiri") {
                    TerminateProcess(proses, 99);
                }
            }
        }
    }).detach();

    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD kode = 0;
    GetExitCodeProcess(pi.hProcess, &kode);
    tulis("{\"kode_keluar\":" + std::to_string(kode) + "}");
    std::fflush(stderr);
    shutdown(kendali, SD_BOTH);
    // The reading thread may still sit in recv: end the process without waiting for it.
    ExitProcess(0);
}
