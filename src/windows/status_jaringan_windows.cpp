#include <winsock2.h>

#include <algorithm>

#include "perangkat/kirim_bertahap.h"
#include "windows/printer_windows.h"
#include "windows/sambung_tcp.h"

namespace pelanto {
namespace {

class SambunganStatusWindows final : public SambunganStatus {
public:
    explicit SambunganStatusWindows(PeganganSoket soket) : soket_(std::move(soket)) {}

    bool kirim(std::span<const std::uint8_t> bita) override {
        const auto* isi = reinterpret_cast<const char*>(bita.data());
        return kirim_bertahap(bita.size(), [&](std::size_t awal, int jumlah) {
            return send(soket_.get(), isi + awal, jumlah, 0);
        });
    }

    std::optional<std::vector<std::uint8_t>> terima(Waktu batas) override {
        const auto sisa = std::chrono::duration_cast<std::chrono::microseconds>(batas - std::chrono::steady_clock::now());
        const SiagaSoket siaga = tunggu_soket(soket_.get(), true, sisa);
        if (siaga == SiagaSoket::gagal) return std::nullopt;
        if (siaga == SiagaSoket::habis) return std::vector<std::uint8_t>{};
        // Readable: recv does not block. 0 is the printer's close, SOCKET_ERROR a reset.
        std::vector<std::uint8_t> datang(256);
        const int n = recv(soket_.get(), reinterpret_cast<char*>(datang.data()), static_cast<int>(datang.size()), 0);
        if (n <= 0) return std::nullopt;
        datang.resize(static_cast<std::size_t>(n));
        return datang;
    }

private:
    PeganganSoket soket_;  // closed, without a shutdown first, when the connection is destroyed
};

}  // namespace

std::unique_ptr<SambunganStatus> sambung_status_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                                        std::chrono::milliseconds batas_sambung) {
    PeganganSoket soket = sambung_tcp(alamat, port, batas_sambung);
    if (!soket) return nullptr;
    // A request is three bytes on a fresh connection; the time-out only keeps a printer with
    // no room to take them from stalling the call.
    const DWORD batas_kirim_ms = 500;
    static_cast<void>(setsockopt(soket.get(), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&batas_kirim_ms),
                                 sizeof batas_kirim_ms));
    return std::make_unique<SambunganStatusWindows>(std::move(soket));
}

}  // namespace pelanto
