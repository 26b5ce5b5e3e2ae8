#include <winsock2.h>

#include <algorithm>

#include "perangkat/kirim_bertahap.h"
#include "windows/printer_windows.h"
#include "windows/sambung_tcp.h"

namespace pelanto {

AkhirJaringan kirim_tcp_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port, std::span<const std::uint8_t> data,
                                std::optional<std::chrono::milliseconds> batas) {
    using Jam = std::chrono::steady_clock;
    const auto akhir = Jam::now() + batas.value_or(std::chrono::milliseconds{0});
    const PeganganSoket soket = sambung_tcp(alamat, port, batas ? *batas : std::chrono::milliseconds{5'000});
    if (!soket) return AkhirJaringan::tidak_tersambung;

    // Without the time-out a stalled printer blocks its send longer; delivery goes on anyway.
    auto atur_batas_kirim = [&](DWORD ms) {
        static_cast<void>(
            setsockopt(soket.get(), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms));
    };
    if (!batas) atur_batas_kirim(10'000);

    const auto* isi = reinterpret_cast<const char*>(data.data());
    const bool terkirim = kirim_bertahap(data.size(), [&](std::size_t awal, int jumlah) {
        if (batas) {
            // Each send may block only for what is left of the bound (SO_SNDTIMEO 0 would
            // mean no time-out at all, so nothing left is a failed send).
            const auto sisa = std::chrono::duration_cast<std::chrono::milliseconds>(akhir - Jam::now()).count();
            if (sisa <= 0) return -1;
            atur_batas_kirim(static_cast<DWORD>(std::min<long long>(sisa, MAXDWORD)));
        }
        return send(soket.get(), isi + awal, jumlah, 0);  // SOCKET_ERROR (-1) ends the loop
    });
    return terkirim ? AkhirJaringan::terkirim : AkhirJaringan::gagal_mengirim;
}

}  // namespace pelanto
