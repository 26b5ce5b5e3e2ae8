/*
 * Makes TCP connections with a bounded wait. sambung_tcp starts Winsock, creates the socket and
 * hands it to sambung, which begins a non-blocking connect and leaves the waiting to tunggu_soket,
 * also usable on its own for reading or writing.
 */
#include "windows/sambung_tcp.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cstring>

namespace pelanto {
namespace {

bool atur_blokir(SOCKET s, bool blokir) {
    u_long tanpa_blokir = blokir ? 0 : 1;
    return ioctlsocket(s, FIONBIO, &tanpa_blokir) == 0;
}

bool sambung(SOCKET s, const sockaddr_in& alamat, std::chrono::milliseconds batas) {
    if (!atur_blokir(s, false)) return false;
    const int hasil = connect(s, reinterpret_cast<const sockaddr*>(&alamat), sizeof alamat);
    // Read before atur_blokir, whose own socket call can replace the last error.
    const int galat = hasil == 0 ? 0 : WSAGetLastError();
    if (!atur_blokir(s, true)) return false;
    if (hasil == 0) return true;
    if (galat != WSAEWOULDBLOCK) return false;

    // Writable: connected; the error set: refused or unreachable.
    return tunggu_soket(s, false, batas) == SiagaSoket::siap;
}

}  // namespace

SiagaSoket tunggu_soket(SOCKET s, bool baca, std::chrono::microseconds batas) {
    fd_set siap;
    fd_set kecuali;
    FD_ZERO(&siap);
    FD_ZERO(&kecuali);
    FD_SET(s, &siap);
    FD_SET(s, &kecuali);
    // A deadline already past gives a negative wait, which becomes 0, a plain poll. 1,500,000 us
    // splits into 1 s and 500,000 us.
    const long long us = std::max<long long>(batas.count(), 0);
    timeval tunggu{static_cast<long>(us / 1'000'000), static_cast<long>(us % 1'000'000)};
    const int n = select(0, baca ? &siap : nullptr, baca ? nullptr : &siap, &kecuali, &tunggu);
    // A refused connect also makes n positive, so the error set is checked before the count.
    if (n < 0 || FD_ISSET(s, &kecuali)) return SiagaSoket::gagal;
    return n == 0 ? SiagaSoket::habis : SiagaSoket::siap;
}

bool winsock_siap() {
    // Runs once, even with several threads calling; a failure is kept, not retried.
    static const bool siap = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return siap;
}

PeganganSoket sambung_tcp(std::array<std::uint8_t, 4> alamat, std::uint16_t port, std::chrono::milliseconds batas) {
    if (!winsock_siap()) return {};
    PeganganSoket soket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!soket) return {};
    sockaddr_in tujuan{};
    tujuan.sin_family = AF_INET;
    tujuan.sin_port = htons(port);
    // The octets are already in network order; only the port needs htons.
    std::memcpy(&tujuan.sin_addr, alamat.data(), alamat.size());
    if (!sambung(soket.get(), tujuan, batas)) return {};
    return soket;
}

}  // namespace pelanto
