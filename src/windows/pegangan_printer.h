#pragma once
// Owners for the two resources of printing: a spooler printer handle and a socket.

#include <winsock2.h>

#include <windows.h>
#include <winspool.h>

#include "windows/pegangan.h"

namespace pelanto {

struct SifatPrinter {  // OpenPrinterW; ClosePrinter's failure changes nothing for the caller
    static HANDLE kosong() noexcept { return nullptr; }
    static void lepas(HANDLE h) noexcept { ClosePrinter(h); }
};
struct SifatSoket {  // socket; closed without a shutdown first
    static SOCKET kosong() noexcept { return INVALID_SOCKET; }
    static void lepas(SOCKET s) noexcept { closesocket(s); }
};

using PeganganPrinter = Pegangan<HANDLE, SifatPrinter>;
using PeganganSoket = Pegangan<SOCKET, SifatSoket>;

}  // namespace pelanto
