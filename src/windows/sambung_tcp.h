#pragma once
// The TCP connect of network printing, shared by delivery and status: Windows Sockets
// started once, and a connect that waits no longer than it is told.

#include <winsock2.h>

#include <array>
#include <chrono>
#include <cstdint>

#include "windows/pegangan_printer.h"

namespace pelanto {

// Windows Sockets 2.2, started before the first socket and never shut down. Should it fail,
// every later socket() fails too and each caller reports no connection.
bool winsock_siap();

// A connected IPv4 TCP socket in blocking mode, or an empty owner when there is no socket
// or the connection was refused, unreachable or not made within `batas`. The connect is
// started without blocking and the socket is put back into blocking mode at once (before
// waiting), so later sends block up to their own time-out.
PeganganSoket sambung_tcp(std::array<std::uint8_t, 4> alamat, std::uint16_t port, std::chrono::milliseconds batas);

// One socket waited on (select) until it can be read (`baca`) or written, or `batas` passes:
// `gagal` when select fails or the socket reports an error (a connect refused or unreachable;
// a reset shows as readable, for the read that follows to see).
enum class SiagaSoket { siap, habis, gagal };
SiagaSoket tunggu_soket(SOCKET s, bool baca, std::chrono::microseconds batas);

}  // namespace pelanto
