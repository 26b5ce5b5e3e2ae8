#pragma once
// Owners for the window host's own kinds of Windows resource, in the form of
// windows/pegangan.h.

#include <windows.h>

#include <wtsapi32.h>

#include "windows/pegangan.h"

namespace pelanto {

struct SifatIkon {  // LoadImageW without LR_SHARED
    static HICON kosong() noexcept { return nullptr; }
    static void lepas(HICON h) noexcept { DestroyIcon(h); }
};

using PeganganIkon = Pegangan<HICON, SifatIkon>;

struct SifatKabarSesi {  // WTSRegisterSessionNotification: a window hearing of session changes
    static HWND kosong() noexcept { return nullptr; }
    static void lepas(HWND h) noexcept { WTSUnRegisterSessionNotification(h); }
};

// Held while the window is registered; released before the window is destroyed.
using KabarSesi = Pegangan<HWND, SifatKabarSesi>;

struct SifatJendela {  // CreateWindowExW: a window of the program's own, destroyed with it
    static HWND kosong() noexcept { return nullptr; }
    static void lepas(HWND h) noexcept { DestroyWindow(h); }
};

using PeganganJendela = Pegangan<HWND, SifatJendela>;

// A registered window class; unregistered when its owner goes (after its windows).
class KelasJendela {
public:
    KelasJendela() noexcept = default;
    explicit KelasJendela(const WNDCLASSEXW& kelas) noexcept
        : atom_(RegisterClassExW(&kelas)), instans_(kelas.hInstance) {}
    KelasJendela(const KelasJendela&) = delete;
    KelasJendela& operator=(const KelasJendela&) = delete;
    ~KelasJendela() {
        if (atom_ != 0) UnregisterClassW(MAKEINTATOM(atom_), instans_);
    }
    explicit operator bool() const noexcept { return atom_ != 0; }

private:
    ATOM atom_ = 0;
    HINSTANCE instans_ = nullptr;
};

}  // namespace pelanto
