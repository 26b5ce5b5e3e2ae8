// Turning one drawn receipt into printer bytes: an 80 mm drawing (576 dots) 2000 rows long,
// about 25 cm of paper, with text rows, a photo and a tinted box, through black and white,
// trimming and the GS v 0 bands. The work runs once per print on the blocking pool.
//   build/native/bench_raster --benchmark_repetitions=20 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "perangkat/raster_escpos.h"

namespace {

pelanto::GambarAbu struk_576x2000() {
    pelanto::GambarAbu g{576, 2000, std::vector<std::uint8_t>(576u * 2000, 255)};
    std::mt19937 mesin(20261216);
    auto titik = [&](std::uint32_t x, std::uint32_t y) -> std::uint8_t& { return g.titik[std::size_t(y) * 576 + x]; };
    // A 200-row logo: a smooth ramp with noise, the photo-like part.
    for (std::uint32_t y = 0; y < 200; ++y)
        for (std::uint32_t x = 144; x < 432; ++x)
            titik(x, y) = static_cast<std::uint8_t>((x - 144) * 200 / 288 + (y % 50) + mesin() % 8);
    // Lines of anti-aliased text: glyph-like strokes with grey edges, 40 rows a line.
    for (std::uint32_t baris = 220; baris + 26 < 1800; baris += 40)
        for (std::uint32_t y = baris; y < baris + 26; ++y)
            for (std::uint32_t x = 0; x + 6 < 576; x += 9 + mesin() % 5) {
                titik(x, y) = 160;
                titik(x + 1, y) = titik(x + 2, y) = titik(x + 3, y) = 0;
                titik(x + 4, y) = 96;
            }
    // A tinted total box.
    for (std::uint32_t y = 1800; y < 1880; ++y)
        for (std::uint32_t x = 0; x < 576; ++x) titik(x, y) = 208;
    return g;
}

void BM_StrukRaster(benchmark::State& state) {
    const auto g = struk_576x2000();
    std::size_t bita = 0;
    for (auto _ : state) {
        auto hasil = pelanto::struk_raster(g, pelanto::OpsiRaster{true, true});
        bita = hasil.ok() ? hasil.nilai().size() : 0;
        benchmark::DoNotOptimize(hasil);
    }
    state.counters["bita"] = static_cast<double>(bita);
}
BENCHMARK(BM_StrukRaster)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
