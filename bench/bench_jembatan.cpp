// The in-process path of one `ambil`-shaped request with a trivial handler: the message
// parsed, the key compared, the access check, the dispatch, the task on the worker pool, the
// arguments decoded and the answer encoded.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

#include "inti/argumen.h"
#include "inti/jembatan.h"

namespace {

using namespace pelanto;

void ambil_sepele(Panggilan p, Layanan&) {
    auto kunci = ambil_teks(p.argumen, p.perintah, "kunci");
    if (!kunci) return p.penjawab.jawab(kunci.galat());
    p.penjawab.jawab(nlohmann::json(std::move(kunci).nilai()));
}

constexpr Perintah TABEL[] = {{"ambil", "Gagal membaca penyimpanan aman.", &ambil_sepele}};
constexpr const char* KUNCI = "00112233445566778899aabbccddeeff";
const std::string PESAN =
    R"({"id":7,"perintah":"ambil","argumen":{"kunci":"sesi_kasir"},"kunci_jembatan":"00112233445566778899aabbccddeeff"})";

struct Lingkungan {
    std::atomic<long> terjawab{0};
    Layanan layanan;
    KolamKerja kolam{2};
    Jembatan jembatan{konfigurasi(), KUNCI, TABEL, layanan, kolam, [](std::string_view) {}};
    std::shared_ptr<const PengirimJawaban> kirim = std::make_shared<const PengirimJawaban>([this](std::string j) {
        benchmark::DoNotOptimize(j.data());
        terjawab.fetch_add(1, std::memory_order_release);
        terjawab.notify_one();
    });

    // Sleeps rather than spins: on a two-core machine a spinning caller takes a core from the
    // workers it waits for.
    void tunggu(long n) {
        for (long kini = terjawab.load(std::memory_order_acquire); kini < n;
             kini = terjawab.load(std::memory_order_acquire))
            terjawab.wait(kini, std::memory_order_acquire);
    }
};

// One request at a time: the time from the message to its encoded answer.
void BM_SatuPermintaan(benchmark::State& state) {
    Lingkungan l;
    long n = 0;
    for (auto _ : state) {
        l.jembatan.terima(PESAN, "utama", "https://app.pelanto.id/kasir", l.kirim);
        l.tunggu(++n);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SatuPermintaan)->UseRealTime();

// A burst of requests in flight at once, as a busy page sends them.
void BM_Beruntun(benchmark::State& state) {
    Lingkungan l;
    const long banyak = state.range(0);
    long n = 0;
    for (auto _ : state) {
        for (long i = 0; i < banyak; ++i) l.jembatan.terima(PESAN, "utama", "https://app.pelanto.id/kasir", l.kirim);
        n += banyak;
        l.tunggu(n);
    }
    state.SetItemsProcessed(state.iterations() * banyak);
}
BENCHMARK(BM_Beruntun)->Arg(256)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
