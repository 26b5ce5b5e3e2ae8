#pragma once
// Owners for the window host's own kinds of Windows resource, in the form of
// windows/pegangan.h.

#include <windows.h>

#include <objbase.h>

#include "windows/pegangan.h"

namespace pelanto {

struct SifatIkon {  // LoadImageW without LR_SHARED
    static HICON kosong() noexcept { return nullptr; }
    static void lepas(HICON h) noexcept { DestroyIcon(h); }
};
struct SifatTeksCom {  // strings that COM and WebView2 hand out (CoTaskMemAlloc)
    static LPWSTR kosong() noexcept { return nullptr; }
    static void lepas(LPWSTR p) noexcept { CoTaskMemFree(p); }
};

using PeganganIkon = Pegangan<HICON, SifatIkon>;
using TeksCom = Pegangan<LPWSTR, SifatTeksCom>;

}  // namespace pelanto
