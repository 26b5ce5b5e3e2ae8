#include "perangkat/status_escpos.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pelanto {
namespace {

// A printer that keeps sending on its own is not drained forever: what is still coming
// after this many reads is judged by the reply test instead.
constexpr int BATAS_BUANG = 16;

// A connection borrowed for one call: destroying it leaves the connection open.
class SambunganPinjaman final : public SambunganStatus {
public:
    explicit SambunganPinjaman(SambunganStatus& asli) : asli_(asli) {}
    bool kirim(std::span<const std::uint8_t> bita) override { return asli_.kirim(bita); }
    std::optional<std::vector<std::uint8_t>> terima(Waktu batas) override { return asli_.terima(batas); }

private:
    SambunganStatus& asli_;
};

bool ada(const std::optional<std::uint8_t>& bita, std::uint8_t bit) { return bita && (*bita & bit) == bit; }

}  // namespace

std::optional<std::uint8_t> tanya_satu_status(SambunganStatus& sambungan, std::uint8_t n,
                                              SambunganStatus::Waktu batas_akhir, JamTunggu& jam, bool& putus) {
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
    const auto batas = std::min(jam.sekarang() + BATAS_BALASAN_STATUS, batas_akhir);
    for (;;) {
        const auto datang = sambungan.terima(batas);
        if (!datang) {
            putus = true;
            return std::nullopt;
        }
        if (datang->empty()) return std::nullopt;
        for (const auto b : *datang)
            if (bita_status(b)) return b;
        if (jam.sekarang() >= batas) return std::nullopt;
    }
}

BalasanEscpos tanya_status_escpos(std::unique_ptr<SambunganStatus> pertama, const SambungUlangStatus& sambung_ulang,
                                  SambunganStatus::Waktu batas_akhir, JamTunggu& jam) {
    BalasanEscpos balasan;
    auto sambungan = std::move(pertama);
    for (auto [n, tempat] : {std::pair{std::uint8_t{1}, &balasan.printer}, std::pair{std::uint8_t{2}, &balasan.offline},
                             std::pair{std::uint8_t{4}, &balasan.kertas}}) {
        // The first request is always sent; a later one only while the bound has time left.
        if (n != 1 && jam.sekarang() >= batas_akhir) break;
        if (!sambungan) {
            const auto sisa = std::chrono::ceil<std::chrono::milliseconds>(batas_akhir - jam.sekarang());
            sambungan = sambung_ulang ? sambung_ulang(std::min(BATAS_SAMBUNG_STATUS, sisa)) : nullptr;
            if (!sambungan) break;
        }
        bool putus = false;
        *tempat = tanya_satu_status(*sambungan, n, batas_akhir, jam, putus);
        if (putus) break;
        // Unanswered in time: its reply may still come on this connection, where it would
        // read as the next request's. The connection goes, and the reply with it.
        if (!*tempat) sambungan.reset();
    }
    return balasan;
}

BalasanEscpos tanya_status_escpos(SambunganStatus& sambungan, SambunganStatus::Waktu batas_akhir) {
    return tanya_status_escpos(std::make_unique<SambunganPinjaman>(sambungan), nullptr, batas_akhir, jam_nyata());
}

StatusPrinter baca_status_escpos(const BalasanEscpos& b, KutubLaci laci_terbuka_saat) {
    if (!b.printer && !b.offline && !b.kertas) return {KeadaanPrinter::tidak_diketahui, SumberStatus::jaringan, std::nullopt};
    const auto laci = laci_dari_balasan(b.printer, laci_terbuka_saat);
    auto dari_printer = [&](KeadaanPrinter k) { return StatusPrinter{k, SumberStatus::printer, std::nullopt, laci}; };
    if (ada(b.kertas, 0x60) || ada(b.offline, 0x20)) return dari_printer(KeadaanPrinter::kertas_habis);
    if (ada(b.offline, 0x04)) return dari_printer(KeadaanPrinter::tutup_terbuka);
    if (ada(b.offline, 0x40)) return dari_printer(KeadaanPrinter::galat);
    if (ada(b.printer, 0x08)) return dari_printer(KeadaanPrinter::offline);
    if (!b.printer || !b.offline || !b.kertas) return dari_printer(KeadaanPrinter::tidak_diketahui);
    if (ada(b.kertas, 0x0C)) return dari_printer(KeadaanPrinter::kertas_hampir_habis);
    return dari_printer(KeadaanPrinter::siap);
}

}  // namespace pelanto
