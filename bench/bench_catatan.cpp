// The support log on the calling thread: what one `catat` costs the thread that logs (the
// clock, a copy of the text, the queue), with the writing thread draining into an in-memory
// folder meanwhile; and, for comparison, what formatting one line costs the writing thread.
// The clock here is a constant: the Windows one (GetSystemTimePreciseAsFileTime) comes on top
// on the calling thread; its conversion to local time runs on the writing thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

#include "inti/baris_catatan.h"
#include "inti/catatan_berlatar.h"
#include "inti/peristiwa_catatan.h"

namespace {

using namespace pelanto;

// A folder that keeps only the size of its log, so the writing thread costs what rotation and
// formatting cost, and no more.
class FolderUkuran final : public FolderCatatan {
public:
    bool kunci() noexcept override { return true; }
    void lepas() noexcept override {}
    std::optional<UjungBerkas> periksa(std::string_view) noexcept override { return UjungBerkas{ukuran_, true}; }
    bool tambahkan(std::string_view, std::string_view isi) noexcept override {
        ukuran_ += isi.size();
        return true;
    }
    HasilGantiNama ganti_nama(std::string_view dari, std::string_view) noexcept override {
        if (dari == "pelanto-vuzoz.log") ukuran_ = 0;
        return HasilGantiNama::ok;
    }

private:
    std::uint64_t ukuran_ = 0;
};

const WaktuSetempat WAKTU{2026, 12, 16, 19, 5, 3, 7, 420};

// A command failure as the bridge logs it: the longest kind of event that comes often.
const std::string PERISTIWA = peristiwa_perintah_gagal(
    "cetak", "Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.");

// The queue never fills: every 512 events the clock stops until the writer has caught up.
void BM_CatatDiUtasPemanggil(benchmark::State& state) {
    CatatanBerlatar catatan(std::make_unique<FolderUkuran>(), [] { return std::int64_t{0}; },
                            [](std::int64_t) { return WAKTU; });
    int n = 0;
    for (auto _ : state) {
        catatan.catat(PERISTIWA);
        if (++n == 512) {
            state.PauseTiming();
            catatan.tuntaskan(std::chrono::seconds(30));
            state.ResumeTiming();
            n = 0;
        }
    }
    catatan.tuntaskan(std::chrono::seconds(30));
    state.counters["dibuang"] = static_cast<double>(catatan.hilang());
}
BENCHMARK(BM_CatatDiUtasPemanggil);

// A burst that outruns the writer: most events find the queue full and are only counted.
void BM_CatatAntreanPenuh(benchmark::State& state) {
    CatatanBerlatar catatan(std::make_unique<FolderUkuran>(), [] { return std::int64_t{0}; },
                            [](std::int64_t) { return WAKTU; });
    for (auto _ : state) catatan.catat(PERISTIWA);
    catatan.tuntaskan(std::chrono::seconds(30));
    state.counters["bagian_dibuang"] =
        static_cast<double>(catatan.hilang()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CatatAntreanPenuh);

void BM_BarisCatatanDiUtasPenulis(benchmark::State& state) {
    for (auto _ : state) {
        auto baris = baris_catatan(WAKTU, PERISTIWA);
        benchmark::DoNotOptimize(baris.data());
    }
}
BENCHMARK(BM_BarisCatatanDiUtasPenulis);

}  // namespace

BENCHMARK_MAIN();
