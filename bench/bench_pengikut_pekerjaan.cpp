// The job follower's cost while a receipt waits in the queue: how many spooler reads it makes
// per second of waiting (counter `bacaan_per_detik`, from a stand-in clock, so exact), and the
// processor time of its own decisions per followed wait of 600 s (the real spooler calls,
// which only a Windows machine has, are not in it).
#include <benchmark/benchmark.h>

#include "perangkat/pengikut_pekerjaan.h"

namespace {

using namespace pelanto;
using namespace std::chrono_literals;

class JamMaju final : public JamTunggu {
public:
    Waktu sekarang() override { return t; }
    void tunggu_sampai(Waktu saat) override {
        if (saat > t) t = saat;
    }
    Waktu t{};
};

// A job that waits in the queue (paused) until it is deleted; counts the reads.
class SpoolerMenunggu final : public PrinterOS {
public:
    std::optional<std::vector<std::u16string>> baca_nama_printer() override { return std::nullopt; }
    AkhirSpooler cetak_raw(const std::u16string&, std::span<const std::uint8_t>) override {
        return AkhirSpooler::tidak_terbuka;
    }
    AkhirJaringan kirim_tcp(std::array<std::uint8_t, 4>, std::uint16_t, std::span<const std::uint8_t>) override {
        return AkhirJaringan::tidak_tersambung;
    }
    BacaanSpooler baca_spooler(const std::u16string&) override { return {}; }
    std::unique_ptr<SambunganStatus> sambung_status(std::array<std::uint8_t, 4>, std::uint16_t,
                                                    std::chrono::milliseconds) override {
        return nullptr;
    }
    CetakanSpooler cetak_raw_berid(const std::u16string&, std::span<const std::uint8_t>,
                                   const std::function<void(std::uint32_t)>&) override {
        return {};
    }
    AkhirJaringan kirim_tcp_berbatas(std::array<std::uint8_t, 4>, std::uint16_t, std::span<const std::uint8_t>,
                                     std::chrono::milliseconds) override {
        return AkhirJaringan::tidak_tersambung;
    }
    BacaanPekerjaan baca_pekerjaan(const std::u16string&, std::uint32_t id) override {
        ++bacaan;
        return {AkhirBacaPekerjaan::terbaca, {id, bendera_pekerjaan::DIJEDA, 1, u"kasir", NAMA_DOKUMEN_STRUK}};
    }
    AkhirHapusPekerjaan hapus_pekerjaan(const std::u16string&, std::uint32_t) override {
        ++hapus;
        return AkhirHapusPekerjaan::terhapus;
    }
    std::optional<std::vector<PekerjaanSpooler>> daftar_pekerjaan(const std::u16string&) override { return {}; }
    std::optional<std::u16string> pengguna_proses() override { return std::nullopt; }

    long bacaan = 0;
    long hapus = 0;
};

void BM_IkutiPekerjaanMenunggu(benchmark::State& state) {
    const auto batas = std::chrono::seconds(state.range(0));
    SpoolerMenunggu spooler;
    for (auto _ : state) {
        JamMaju jam;
        benchmark::DoNotOptimize(ikuti_pekerjaan(spooler, u"Kasir Depan", 7, jam.t + batas, jam));
    }
    const double putaran = static_cast<double>(state.iterations());
    state.counters["bacaan_per_detik"] = static_cast<double>(spooler.bacaan) / putaran / static_cast<double>(batas.count());
    state.counters["bacaan_per_pekerjaan"] = static_cast<double>(spooler.bacaan) / putaran;
    state.counters["hapus_per_pekerjaan"] = static_cast<double>(spooler.hapus) / putaran;
}
BENCHMARK(BM_IkutiPekerjaanMenunggu)->Arg(5)->Arg(30)->Arg(600);

}  // namespace

BENCHMARK_MAIN();
