// Decoding the largest receipt text that `cetak` accepts (699,052 characters, 524,288
// bytes) with the strict decoder, side by side in one run with OpenSSL's EVP_DecodeBlock,
// which checks less (no strict padding, no leftover bits) and writes into a buffer the
// caller already has. Prints both times and their ratio; with --benchmark_repetitions the
// medians are compared.
//   build/cetak-native/bench_base64 --benchmark_repetitions=20 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "perangkat/base64_ketat.h"
#include "perangkat/data_cetak.h"

namespace {

// The generator starts from a fixed seed, so every run decodes the same bytes and times from
// separate runs can be compared. Each byte keeps the low 8 bits of one 64-bit draw.
std::vector<unsigned char> acak(std::size_t n) {
    std::mt19937_64 mesin(20260101);
    std::vector<unsigned char> b(n);
    for (auto& x : b) x = static_cast<unsigned char>(mesin());
    return b;
}

const std::vector<unsigned char>& struk() {
    // Built once, on the first call. The returned reference stays valid until the program ends, so
    // callers hold it without copying.
    static const auto b = acak(pelanto::BATAS_DATA_CETAK);
    return b;
}

const std::string& teks_terbesar() {
    static const std::string t = [] {
        const auto& b = struk();
        // Each group of 3 bytes, the last one possibly short, becomes 4 characters: (524,288 + 2)
        // / 3 = 174,763 groups, times 4 is 699,052.
        std::string s(((b.size() + 2) / 3) * 4, '\0');
        // EVP_EncodeBlock also writes a NUL after the text. It lands on the string's own
        // terminator, so no extra room is needed. The returned length leaves it out.
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(s.data()), b.data(), static_cast<int>(b.size()));
        s.resize(static_cast<std::size_t>(n));
        return s;
    }();
    return t;
}

void BM_dekode_base64_ketat(benchmark::State& state) {
    const std::string& teks = teks_terbesar();
    for (auto _ : state) {
        auto bita = pelanto::dekode_base64_ketat(teks);
        benchmark::DoNotOptimize(bita);
    }
    // Counts base64 characters read, not bytes produced. The other benchmark counts the same way,
    // which keeps the two rates comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * teks.size()));
}

void BM_EVP_DecodeBlock(benchmark::State& state) {
    const std::string& teks = teks_terbesar();
    // 699,052 / 4 * 3 = 524,289, one more than the receipt, because EVP_DecodeBlock writes a zero
    // byte for the padding character as well.
    std::vector<unsigned char> keluaran(teks.size() / 4 * 3);
    for (auto _ : state) {
        const int n = EVP_DecodeBlock(keluaran.data(), reinterpret_cast<const unsigned char*>(teks.data()),
                                      static_cast<int>(teks.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * teks.size()));
}

// Keeps each benchmark's median (or its single run) for the ratio printed at the end.
class Pencatat : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            // The bare function name, without suffixes such as the repetition count, so it matches
            // the names that main looks up.
            const std::string nama = r.run_name.function_name;
            const double ns = r.GetAdjustedRealTime();  // in the run's time unit
            const double ke_ns = r.time_unit == benchmark::kMicrosecond   ? 1e3
                                 : r.time_unit == benchmark::kMillisecond ? 1e6
                                 : r.time_unit == benchmark::kSecond      ? 1e9
                                                                          : 1.0;
            // Other aggregates, such as the mean, are passed over. Single runs overwrite each
            // other, so without a median the last one stands.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median[nama] = ns * ke_ns;
            else if (r.run_type == Run::RT_Iteration && !median.count(nama))
                tunggal[nama] = ns * ke_ns;
        }
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
    // Returns nanoseconds, preferring the median to a single run, and 0 when no benchmark of that
    // name ran.
    double waktu(const std::string& nama) const {
        if (auto it = median.find(nama); it != median.end()) return it->second;
        auto it = tunggal.find(nama);
        return it == tunggal.end() ? 0 : it->second;
    }
    std::map<std::string, double> median, tunggal;
};

}  // namespace

BENCHMARK(BM_dekode_base64_ketat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EVP_DecodeBlock)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Both decoders must agree before their times mean anything.
    const auto ketat = pelanto::dekode_base64_ketat(teks_terbesar());
    std::vector<unsigned char> openssl(teks_terbesar().size() / 4 * 3);
    EVP_DecodeBlock(openssl.data(), reinterpret_cast<const unsigned char*>(teks_terbesar().data()),
                    static_cast<int>(teks_terbesar().size()));
    // The null check must come before the dereference. Only the first 524,288 bytes of OpenSSL's
    // output are compared, which leaves out the padding byte at the end.
    if (teks_terbesar().size() != 699'052 || !ketat || *ketat != struk() ||
        std::memcmp(openssl.data(), struk().data(), struk().size()) != 0) {
        std::fprintf(stderr, "decoders disagree on the benchmark text\n");
        return 1;
    }

    // Initialize takes the flags it knows out of argv, so whatever remains is unrecognized and
    // ends the run with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Pencatat pencatat;
    benchmark::RunSpecifiedBenchmarks(&pencatat);
    const double kami = pencatat.waktu("BM_dekode_base64_ketat");
    const double mereka = pencatat.waktu("BM_EVP_DecodeBlock");
    // A filter can leave one benchmark out, and its time is then 0; this also avoids dividing by
    // zero. A ratio above 1 means the strict decoder was faster.
    if (kami > 0 && mereka > 0)
        std::printf("699,052 characters: dekode_base64_ketat %.1f us, EVP_DecodeBlock %.1f us, ratio %.2f (OpenSSL / ours)\n",
                    kami / 1e3, mereka / 1e3, mereka / kami);
    benchmark::Shutdown();
    return 0;
}
