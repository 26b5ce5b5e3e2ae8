#include "windows/sambung_tcp.h"

#include <ws2tcpip.h>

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
    const auto ms = batas.count();
    timeval tunggu{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000) * 1000};
    if (select(0, nullptr, &tulis, &kecuali, &tunggu) <= 0) return false;  // no answer in time, or select failed
    if (FD_ISSET(s, &tulis)) return true;
    int tertunda = 0;
    int panjang = sizeof tertunda;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&tertunda), &panjang) != 0) return false;
    return tertunda == 0;
}

}  // namespace

bool winsock_siap() {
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
    std::memcpy(&tujuan.sin_addr, alamat.data(), alamat.size());
    if (!sambung(soket.get(), tujuan, batas)) return {};
    return soket;
}

}  // namespace pelanto
