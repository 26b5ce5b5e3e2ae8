#include <winsock2.h>

#include <algorithm>

#include "perangkat/jam_tunggu.h"
#include "perangkat/kirim_bertahap.h"
#include "windows/printer_windows.h"
#include "windows/sambung_tcp.h"

namespace pelanto {
namespace {

// One offer of kirim_berjaga on a non-blocking socket: whatever the socket takes at once,
// else a wait (select) until it can take bytes or `tenggat` has come.
HasilTawaran tawarkan(SOCKET s, std::span<const std::uint8_t> potongan, JamTunggu::Waktu tenggat) {
    const auto* isi = reinterpret_cast<const char*>(potongan.data());
    const int jumlah = static_cast<int>(potongan.size());  // a piece is at most BATAS_SATU_KIRIM
    for (;;) {
        const int diterima = send(s, isi, jumlah, 0);
        if (diterima > 0) return diterima;
        if (diterima == 0 || WSAGetLastError() != WSAEWOULDBLOCK) return -1;
        const auto sisa = std::chrono::duration_cast<std::chrono::microseconds>(tenggat - std::chrono::steady_clock::now());
        if (sisa.count() <= 0) return 0;
        const auto us = std::min<long long>(sisa.count(), 3'600'000'000LL);
        timeval tunggu{static_cast<long>(us / 1'000'000), static_cast<long>(us % 1'000'000)};
        fd_set tulis;
        fd_set kecuali;
        FD_ZERO(&tulis);
        FD_ZERO(&kecuali);
        FD_SET(s, &tulis);
        FD_SET(s, &kecuali);
        const int siap = select(0, nullptr, &tulis, &kecuali, &tunggu);
        if (siap < 0 || FD_ISSET(s, &kecuali)) return -1;
        if (siap == 0) return 0;
    }
}

}  // namespace

AkhirJaringan kirim_tcp_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port, std::span<const std::uint8_t> data,
                                std::optional<std::chrono::milliseconds> batas) {
    auto& jam = jam_nyata();
    const auto mulai = jam.sekarang();
    const PeganganSoket soket = sambung_tcp(alamat, port, batas ? *batas : std::chrono::milliseconds{5'000});
    if (!soket) return AkhirJaringan::tidak_tersambung;

    u_long tanpa_blokir = 1;
    const bool terkirim =
        ioctlsocket(soket.get(), FIONBIO, &tanpa_blokir) == 0 &&
        kirim_berjaga(data, batas ? std::optional(mulai + *batas) : std::nullopt, jam,
                      [&](std::span<const std::uint8_t> potongan, JamTunggu::Waktu tenggat) {
                          return tawarkan(soket.get(), potongan, tenggat);
                      });
    if (terkirim) return AkhirJaringan::terkirim;  // the close lets the stack hand over what it still holds
    // A delivery given up is reset, not closed: what the stack still holds of it is thrown
    // away, so no more of a failed receipt reaches the printer once it reads again.
    const linger segera{1, 0};
    static_cast<void>(
        setsockopt(soket.get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&segera), sizeof segera));
    return AkhirJaringan::gagal_mengirim;
}

}  // namespace pelanto
