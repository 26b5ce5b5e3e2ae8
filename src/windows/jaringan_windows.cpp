#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

#include "perangkat/kirim_bertahap.h"
#include "windows/pegangan_printer.h"
#include "windows/printer_windows.h"

namespace pelanto {
namespace {

// Windows Sockets 2.2, started before the first socket and never shut down. Should it fail,
// every later socket() fails too and each delivery reports no connection.
bool winsock_siap() {
    static const bool siap = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return siap;
}

bool atur_blokir(SOCKET s, bool blokir) {
    u_long tanpa_blokir = blokir ? 0 : 1;
    return ioctlsocket(s, FIONBIO, &tanpa_blokir) == 0;
}

// Connects within 5 seconds. The connect is started without blocking and the socket is put
// back into blocking mode at once (before waiting), so that the sends block up to their own
// time-out.
bool sambung(SOCKET s, const sockaddr_in& alamat) {
    if (!atur_blokir(s, false)) return false;
    const int hasil = connect(s, reinterpret_cast<const sockaddr*>(&alamat), sizeof alamat);
    const int galat = hasil == 0 ? 0 : WSAGetLastError();
    if (!atur_blokir(s, true)) return false;
    if (hasil == 0) return true;
    if (galat != WSAEWOULDBLOCK) return false;

    fd_set tulis;
    fd_set kecuali;
    FD_ZERO(&tulis);
    FD_ZERO(&kecuali);
    FD_SET(s, &tulis);
    FD_SET(s, &kecuali);
    timeval batas{5, 0};
    if (select(0, nullptr, &tulis, &kecuali, &batas) <= 0) return false;  // no answer in time, or select failed
    if (FD_ISSET(s, &tulis)) return true;
    int tertunda = 0;
    int panjang = sizeof tertunda;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&tertunda), &panjang) != 0) return false;
    return tertunda == 0;
}

}  // namespace

AkhirJaringan kirim_tcp_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                std::span<const std::uint8_t> data) {
    if (!winsock_siap()) return AkhirJaringan::tidak_tersambung;
    const PeganganSoket soket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!soket) return AkhirJaringan::tidak_tersambung;

    sockaddr_in tujuan{};
    tujuan.sin_family = AF_INET;
    tujuan.sin_port = htons(port);
    std::memcpy(&tujuan.sin_addr, alamat.data(), alamat.size());
    if (!sambung(soket.get(), tujuan)) return AkhirJaringan::tidak_tersambung;

    // Without the time-out a stalled printer blocks its send longer; delivery goes on anyway.
    const DWORD batas_kirim_ms = 10'000;
    static_cast<void>(setsockopt(soket.get(), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&batas_kirim_ms),
                                 sizeof batas_kirim_ms));

    const auto* isi = reinterpret_cast<const char*>(data.data());
    const bool terkirim = kirim_bertahap(data.size(), [&](std::size_t awal, int jumlah) {
        return send(soket.get(), isi + awal, jumlah, 0);  // SOCKET_ERROR (-1) ends the loop
    });
    return terkirim ? AkhirJaringan::terkirim : AkhirJaringan::gagal_mengirim;
}

}  // namespace pelanto
