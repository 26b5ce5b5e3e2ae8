// Test helper, run under Wine inside the test's virtual desktop: launches of the shell made
// together or one after another, for the rule "one program per user session". The shell's
// standard error is passed through; the report is one JSON line on stdout.
//
//   pengamat_instans.exe serentak N PROGRAM
//     starts N copies at once (all made suspended, then let go together), waits until all
//     but one have ended (at most 180 s), and reports
//       {"kode_keluar": [statuses of the ended copies], "berjalan": copies still running,
//        "jendela": main windows the copies show, "ms": time until then}
//     and "salinan": [[process id, status or null], ...] in launch order. The copy still
//     running is left running (see tutup).
//   pengamat_instans.exe tutup PID PROGRAM
//     closes the main window of process PID as by its close box and reports {"kode_keluar":
//     its status}; one that has not ended within 60 s is ended (status 99).
//   pengamat_instans.exe berurutan N PROGRAM
//     with the program already running: starts PROGRAM N times, each once the one before has
//     ended, and reports {"ms": [process start to exit of each], "kode_keluar": [...]}.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../bantu/laporan_windows.h"

namespace {

using pelanto::uji::kelas_jendela;
using pelanto::uji::kutip;

double ms_sejak(const LARGE_INTEGER& t0) {
    LARGE_INTEGER frek, t1;
    QueryPerformanceFrequency(&frek);
    QueryPerformanceCounter(&t1);
    return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(frek.QuadPart);
}

bool mulai(const wchar_t* program, DWORD bendera, PROCESS_INFORMATION& pi) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = GetStdHandle(STD_ERROR_HANDLE);  // stdout stays the report's
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring baris = kutip(program);
    return CreateProcessW(program, baris.data(), nullptr, nullptr, TRUE, bendera, nullptr, nullptr, &si, &pi) != 0;
}

std::string angka(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", x);
    return b;
}

// The visible main windows of the given processes.
std::vector<HWND> jendela_utama(const std::vector<PROCESS_INFORMATION>& proses) {
    std::vector<HWND> hasil;
    for (HWND h = nullptr; (h = FindWindowExW(nullptr, h, L"PelantoVuzozUtama", nullptr)) != nullptr;) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        for (const auto& p : proses)
            if (p.dwProcessId == pid && IsWindowVisible(h)) hasil.push_back(h);
    }
    return hasil;
}

DWORD kode(HANDLE proses) {
    DWORD k = 0;
    GetExitCodeProcess(proses, &k);
    return k;
}

int serentak(int n, const wchar_t* program) {
    std::vector<PROCESS_INFORMATION> proses;
    for (int i = 0; i < n; ++i) {
        PROCESS_INFORMATION pi{};
        if (!mulai(program, CREATE_SUSPENDED, pi)) {
            std::printf("{\"galat\":\"CreateProcessW %lu\"}\n", GetLastError());
            for (auto& p : proses) TerminateProcess(p.hProcess, 99);
            return 1;
        }
        proses.push_back(pi);
    }
    LARGE_INTEGER t0;
    QueryPerformanceCounter(&t0);
    for (auto& p : proses) ResumeThread(p.hThread);

    std::vector<HANDLE> h;
    for (auto& p : proses) h.push_back(p.hProcess);
    std::vector<DWORD> berakhir;
    std::vector<bool> sudah(proses.size(), false);
    for (int putaran = 0; putaran < 3600; ++putaran) {  // 180 s
        berakhir.clear();
        for (std::size_t i = 0; i < proses.size(); ++i) {
            sudah[i] = WaitForSingleObject(h[i], 0) == WAIT_OBJECT_0;
            if (sudah[i]) berakhir.push_back(kode(h[i]));
        }
        if (berakhir.size() + 1 >= proses.size()) break;
        Sleep(50);
    }
    const double ms = ms_sejak(t0);
    const auto jendela = jendela_utama(proses);
    std::string laporan = "{\"kode_keluar\":[";
    for (std::size_t i = 0; i < berakhir.size(); ++i) {
        if (i) laporan += ',';
        laporan += std::to_string(berakhir[i]);
    }
    laporan += "],\"berjalan\":" + std::to_string(proses.size() - berakhir.size());
    laporan += ",\"jendela\":" + std::to_string(jendela.size()) + ",\"ms\":" + angka(ms);
    // For a failure's record: each copy's process id in launch order, and its status if it ended.
    laporan += ",\"salinan\":[";
    for (std::size_t i = 0; i < proses.size(); ++i) {
        if (i) laporan += ',';
        laporan += '[';
        laporan += std::to_string(proses[i].dwProcessId);
        laporan += ',';
        laporan += sudah[i] ? std::to_string(kode(h[i])) : std::string("null");
        laporan += ']';
    }
    laporan += "]";

    laporan += "}\n";
    for (auto& p : proses) {
        CloseHandle(p.hThread);
        CloseHandle(p.hProcess);
    }
    std::fputs(laporan.c_str(), stdout);
    return 0;
}

int tutup(DWORD pid) {
    const HANDLE proses = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
    if (!proses) {
        std::printf("{\"galat\":\"OpenProcess %lu\"}\n", GetLastError());
        return 1;
    }
    PROCESS_INFORMATION pi{};
    pi.dwProcessId = pid;
    for (HWND j : jendela_utama({pi})) PostMessageW(j, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(proses, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(proses, 99);
        WaitForSingleObject(proses, 5000);
    }
    std::printf("{\"kode_keluar\":%lu}\n", kode(proses));
    CloseHandle(proses);
    return 0;
}

int berurutan(int n, const wchar_t* program) {
    std::string ms = "[", kode_keluar = "[";
    for (int i = 0; i < n; ++i) {
        LARGE_INTEGER t0;
        QueryPerformanceCounter(&t0);
        PROCESS_INFORMATION pi{};
        if (!mulai(program, 0, pi)) {
            std::printf("{\"galat\":\"CreateProcessW %lu\"}\n", GetLastError());
            return 1;
        }
        const bool selesai = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
        const double lama = ms_sejak(t0);
        if (!selesai) TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, 5000);
        if (i) {
            ms += ',';
            kode_keluar += ',';
        }
        ms += angka(lama);
        kode_keluar += std::to_string(kode(pi.hProcess));
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    std::printf("{\"ms\":%s],\"kode_keluar\":%s]}\n", ms.c_str(), kode_keluar.c_str());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("pakai: pengamat_instans serentak|berurutan N PROGRAM | tutup PID PROGRAM\n", stderr);
        return 2;
    }
    GetDesktopWindow();  // under Wine, the desktop (and its display) exists before the shell starts
    const std::wstring cara = argv[1];
    const int n = _wtoi(argv[2]);
    if (cara == L"serentak") return serentak(n, argv[3]);
    if (cara == L"berurutan") return berurutan(n, argv[3]);
    if (cara == L"tutup") return tutup(static_cast<DWORD>(n));
    std::fputs("pakai: pengamat_instans serentak|berurutan N PROGRAM | tutup PID PROGRAM\n", stderr);
    return 2;
}
