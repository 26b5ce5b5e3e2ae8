#include <winsock2.h>

#include "perangkat/kirim_bertahap.h"
#include "windows/printer_windows.h"
#include "windows/sambung_tcp.h"

namespace pelanto {

AkhirJaringan kirim_tcp_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                std::span<const std::uint8_t> data) {
    const PeganganSoket soket = sambung_tcp(alamat, port, std::chrono::seconds(5));
    if (!soket) return AkhirJaringan::tidak_tersambung;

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
