#pragma once
// Child processes of a test program under Wine: the program re-launched with a role on its
// command line, each child owned by the test so that none outlives it.

#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "windows/pegangan.h"

namespace pelanto::uji {

inline std::wstring program_ini() {
    std::wstring jalur(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, jalur.data(), static_cast<DWORD>(jalur.size()));
        if (n < jalur.size()) {
            jalur.resize(n);
            return jalur;
        }
        jalur.resize(jalur.size() * 2);
    }
}

// One child. Ended (TerminateProcess) and waited for when its owner goes while it still
// runs, so a failed test leaves no saver behind.
class ProsesAnak {
public:
    // Starts `program_ini()` with `argumen` after its name; `galat()` tells why when it
    // could not be started.
    //
    // Under Wine a start now and then fails with ERROR_INTERNAL_ERROR, also for a child that
    // does nothing but print a line: Wine answers so when the new process dies inside Wine's
    // own start-up, before it reports itself started, which is before any DLL or any code of
    // the program has run. Such a child did nothing, so it is started again (each time said on
    // stderr); every other failure is the test's to report.
    explicit ProsesAnak(const std::wstring& argumen) {
        constexpr int PERCOBAAN = 5;
        for (int i = 1; i <= PERCOBAAN; ++i) {
            std::wstring baris = L"\"" + program_ini() + L"\" " + argumen;
            STARTUPINFOW si{};
            si.cb = sizeof si;
            PROCESS_INFORMATION pi{};
            // No handle is inherited: a child holds nothing of the test's, so it cannot keep
            // a file or a pipe of another child open.
            if (CreateProcessW(nullptr, baris.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
                proses_.reset(pi.hProcess);
                CloseHandle(pi.hThread);
                galat_ = ERROR_SUCCESS;
                return;
            }
            galat_ = GetLastError();
            if (galat_ != ERROR_INTERNAL_ERROR) return;
            std::fprintf(stderr, "child start %d of %d: CreateProcessW failed with ERROR_INTERNAL_ERROR (%lu)%s\n", i,
                         PERCOBAAN, static_cast<unsigned long>(galat_), i < PERCOBAAN ? ", starting it again" : "");
        }
    }
    ProsesAnak(ProsesAnak&&) = default;
    ProsesAnak& operator=(ProsesAnak&&) = delete;
    ~ProsesAnak() {
        if (proses_ && WaitForSingleObject(proses_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(proses_.get(), 99);
            WaitForSingleObject(proses_.get(), 60000);
        }
    }

    explicit operator bool() const { return bool(proses_); }
    HANDLE get() const { return proses_.get(); }
    // GetLastError of CreateProcessW, when the child was not started.
    DWORD galat() const { return galat_; }

    // The exit code, or STILL_ACTIVE.
    DWORD kode_keluar() const {
        DWORD kode = STILL_ACTIVE;
        GetExitCodeProcess(proses_.get(), &kode);
        return kode;
    }

private:
    PeganganHandle proses_;
    DWORD galat_ = ERROR_SUCCESS;
};

}  // namespace pelanto::uji
