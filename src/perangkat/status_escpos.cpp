#include "perangkat/status_escpos.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pelanto {
namespace {

using Jam = std::chrono::steady_clock;

// A printer that keeps sending on its own is not drained forever: what is still coming
// after this many reads is judged by the reply test instead.
constexpr int BATAS_BUANG = 16;

// One request: the reply, or none when none came in time; `putus` is set when the send
// failed or the printer closed, after which nothing more can be asked on this connection.
std::optional<std::uint8_t> tanya_satu(SambunganStatus& sambungan, std::uint8_t n, SambunganStatus::Waktu batas_akhir,
                                       bool& putus) {
    for (int i = 0; i < BATAS_BUANG; ++i) {
        const auto sisa = sambungan.terima(SambunganStatus::Waktu{});
        if (!sisa) {
            putus = true;
            return std::nullopt;
        }
        if (sisa->empty()) break;
    }
    const std::array<std::uint8_t, 3> minta{0x10, 0x04, n};  // DLE EOT n
    if (!sambungan.kirim(minta)) {
        putus = true;
        return std::nullopt;
    }
    const auto batas = std::min(Jam::now() + BATAS_BALASAN_STATUS, batas_akhir);
    for (;;) {
        const auto datang = sambungan.terima(batas);
        if (!datang) {
            putus = true;
            return std::nullopt;
        }
        if (datang->empty()) return std::nullopt;
        for (const auto b : *datang)
            if (bita_status(b)) return b;
        if (Jam::now() >= batas) return std::nullopt;
    }
}

bool ada(const std::optional<std::uint8_t>& bita, std::uint8_t bit) { return bita && (*bita & bit) == bit; }

}  // namespace

BalasanEscpos tanya_status_escpos(SambunganStatus& sambungan, SambunganStatus::Waktu batas_akhir) {
    BalasanEscpos balasan;
    bool putus = false;
    for (auto [n, tempat] : {std::pair{std::uint8_t{1}, &balasan.printer}, std::pair{std::uint8_t{2}, &balasan.offline},
                             std::pair{std::uint8_t{4}, &balasan.kertas}}) {
        // The first request is always sent; a later one only while the bound has time left.
        if (n != 1 && Jam::now() >= batas_akhir) break;
        *tempat = tanya_satu(sambungan, n, batas_akhir, putus);
        if (putus) break;
    }
    return balasan;
}

StatusPrinter baca_status_escpos(const BalasanEscpos& b) {
    if (!b.printer && !b.offline && !b.kertas) return {KeadaanPrinter::tidak_diketahui, SumberStatus::jaringan, std::nullopt};
    auto dari_printer = [](KeadaanPrinter k) { return StatusPrinter{k, SumberStatus::printer, std::nullopt}; };
    if (ada(b.kertas, 0x60) || ada(b.offline, 0x20)) return dari_printer(KeadaanPrinter::kertas_habis);
    if (ada(b.offline, 0x04)) return dari_printer(KeadaanPrinter::tutup_terbuka);
    if (ada(b.offline, 0x40)) return dari_printer(KeadaanPrinter::galat);
    if (ada(b.printer, 0x08)) return dari_printer(KeadaanPrinter::offline);
    if (!b.printer || !b.offline || !b.kertas) return dari_printer(KeadaanPrinter::tidak_diketahui);
    if (ada(b.kertas, 0x0C)) return dari_printer(KeadaanPrinter::kertas_hampir_habis);
    return dari_printer(KeadaanPrinter::siap);
}

}  // namespace pelanto
