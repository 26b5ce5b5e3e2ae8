#include <winsock2.h>

#include <algorithm>

#include "perangkat/akhir_hari.h"
#include "perangkat/jam_tunggu.h"
#include "perangkat/kirim_bertahap.h"
#include "windows/kompat_tcp.h"
#include "windows/printer_windows.h"
#include "windows/sambung_tcp.h"

namespace pelanto {
namespace {

// How long one wait of a send or of the wait for the printer's close lasts before it looks
// again whether the program is ending (KirimanBerjalan::potong) and, after the send, how far
// the printer has acknowledged.
constexpr long long JEDA_LIHAT_US = 50'000;

// One offer of kirim_berjaga on a non-blocking socket: whatever the socket takes at once,
// else a wait (select) until it can take bytes, JEDA_LIHAT_US passes or `tenggat` has come.
// A failure once the program's end has cut the sends.
HasilTawaran tawarkan(SOCKET s, std::span<const std::uint8_t> potongan, JamTunggu::Waktu tenggat) {
    const auto* isi = reinterpret_cast<const char*>(potongan.data());
    const int jumlah = static_cast<int>(potongan.size());  // a piece is at most BATAS_SATU_KIRIM
    for (;;) {
        if (kiriman_berjalan().dipotong()) return -1;
        const int diterima = send(s, isi, jumlah, 0);
        if (diterima > 0) return diterima;
        if (diterima == 0 || WSAGetLastError() != WSAEWOULDBLOCK) return -1;
        const auto sisa = std::chrono::duration_cast<std::chrono::microseconds>(tenggat - std::chrono::steady_clock::now());
        if (sisa.count() <= 0) return 0;
        const auto us = std::min<long long>(sisa.count(), JEDA_LIHAT_US);
        const SiagaSoket siaga = tunggu_soket(s, false, std::chrono::microseconds(us));
        if (siaga == SiagaSoket::gagal) return -1;
        if (siaga == SiagaSoket::habis && us == sisa.count()) return 0;
    }
}

// The send buffer of a delivery: a few receipt bands, many times what a LAN needs to keep a
// printer fed.
constexpr int BUFFER_KIRIM_PRINTER = 32 * 1024;

// One look of tunggu_tuntas on a socket whose sending side is shut: waits (select) until the
// printer sends or closes, `tenggat` comes or JEDA_LIHAT_US passes; a failure once the
// program's end has cut the sends. What the printer sends (a status block) is read and
// dropped. The count acknowledged is what SIO_TCP_INFO tells (sent less what is still
// unacknowledged; all once our close is acknowledged); where it is not told (before Windows
// 10 1703, or under Wine) only the printer's close ends the wait well.
LihatTuntas lihat_tuntas(SOCKET s, std::uint64_t panjang, JamTunggu::Waktu tenggat) {
    LihatTuntas hasil;
    if (kiriman_berjalan().dipotong()) return {LihatTuntas::Akhir::gagal, std::nullopt};
    kompat::InfoTcp0 info{};
    DWORD versi = 0;
    DWORD terisi = 0;
    if (WSAIoctl(s, kompat::sio_tcp_info, &versi, sizeof versi, &info, sizeof info, &terisi, nullptr, nullptr) == 0 &&
        terisi >= sizeof info) {
        // Our FIN acknowledged: every byte before it was taken.
        if (info.State == kompat::tcp_fin_wait_2 || info.State == kompat::tcp_time_wait) {
            hasil.diakui = panjang;
            return hasil;
        }
        hasil.diakui = info.BytesOut >= info.BytesInFlight ? info.BytesOut - info.BytesInFlight : 0;
        // Only the acknowledgement of our close says all: the counts may include resent bytes.
        hasil.diakui = std::min(*hasil.diakui, panjang > 0 ? panjang - 1 : 0);
    }
    const auto sisa = std::chrono::duration_cast<std::chrono::microseconds>(tenggat - std::chrono::steady_clock::now());
    const long long us = std::clamp<long long>(sisa.count(), 0, JEDA_LIHAT_US);
    const SiagaSoket siaga = tunggu_soket(s, true, std::chrono::microseconds(us));
    if (siaga == SiagaSoket::gagal) return {LihatTuntas::Akhir::gagal, std::nullopt};
    if (siaga == SiagaSoket::habis) return hasil;
    char buang[256];
    const int dibaca = recv(s, buang, sizeof buang, 0);
    if (dibaca == 0) return {LihatTuntas::Akhir::ditutup, std::nullopt};
    if (dibaca < 0 && WSAGetLastError() != WSAEWOULDBLOCK) return {LihatTuntas::Akhir::gagal, std::nullopt};
    return hasil;
}

}  // namespace

AkhirJaringan kirim_tcp_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port, std::span<const std::uint8_t> data,
                                std::optional<std::chrono::milliseconds> batas) {
    auto& jam = jam_nyata();
    const auto mulai = jam.sekarang();
    const PeganganSoket soket = sambung_tcp(alamat, port, batas ? *batas : std::chrono::milliseconds{5'000});
    if (!soket) return AkhirJaringan::tidak_tersambung;

    // A small send buffer keeps what the stack has accepted close to what the printer has
    // taken, so the stall rule sees a printer stop where Windows does not tell its
    // acknowledgements (the wait for its close below can then only see the close).
    const int buffer_kirim = BUFFER_KIRIM_PRINTER;
    static_cast<void>(setsockopt(soket.get(), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&buffer_kirim),
                                 sizeof buffer_kirim));
    u_long tanpa_blokir = 1;
    const bool terkirim =
        ioctlsocket(soket.get(), FIONBIO, &tanpa_blokir) == 0 &&
        kirim_berjaga(data, batas ? std::optional(mulai + *batas) : std::nullopt, jam,
                      [&](std::span<const std::uint8_t> potongan, JamTunggu::Waktu tenggat) {
                          return tawarkan(soket.get(), potongan, tenggat);
                      });
    // Every byte is with the stack: "ok" only once the printer has taken them all (it closed
    // after reading our close, or acknowledged our close), under the same stall rule.
    const auto akhir = batas ? std::optional(mulai + *batas) : std::nullopt;
    if (terkirim && shutdown(soket.get(), SD_SEND) == 0 &&
        tunggu_tuntas(data.size(), akhir, jam, [&](JamTunggu::Waktu tenggat) {
            return lihat_tuntas(soket.get(), data.size(), tenggat);
        }))
        return AkhirJaringan::terkirim;
    // A delivery given up is reset, not closed: what the stack still holds of it is thrown
    // away, so no more of a failed receipt reaches the printer once it reads again.
    const linger segera{1, 0};
    static_cast<void>(
        setsockopt(soket.get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&segera), sizeof segera));
    return AkhirJaringan::gagal_mengirim;
}

}  // namespace pelanto
