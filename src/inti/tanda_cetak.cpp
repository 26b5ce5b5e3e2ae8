/*
 * Keeps one optional time point per stage and turns them into a line of differences, walking the
 * stages in enum order.
 */
#include "inti/tanda_cetak.h"

#include <algorithm>
#include <cstdio>

namespace pelanto {
namespace {

constexpr const char* NAMA[JUMLAH_TAHAP_TANDA] = {"dipanggil", "mulai", "siapkan", "muat",   "ukur",  "gambar",
                                                  "alih",      "urai",  "raster",  "spooler", "jawab"};

std::string angka(double ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", ms);
    return buf;
}

}  // namespace

void TandaCetak::tandai(TahapTanda tahap, Jam::time_point saat) noexcept {
    saat_[static_cast<std::size_t>(tahap)] = saat;
}

void TandaCetak::tunggu_ms(double ms) noexcept {
    // A negative value or NaN fails this test and leaves the earlier wait as it was.
    if (ms >= 0) tunggu_ms_ = ms;
}

std::string TandaCetak::baris() const {
    using Ms = std::chrono::duration<double, std::milli>;
    std::string s = "tanda cetak:";
    std::optional<Jam::time_point> awal, sebelum;
    for (std::size_t i = 0; i < JUMLAH_TAHAP_TANDA; ++i) {
        // An unmarked stage prints nothing; its time falls into the next marked one.
        if (!saat_[i]) continue;
        if (sebelum) {
            double ms = Ms(*saat_[i] - *sebelum).count();
            if (static_cast<TahapTanda>(i) == TahapTanda::ukur && tunggu_ms_) {
                // With 120 ms since the mark before and a wait of 80, this gives tunggu=80.00 and
                // ukur=40.00. The cap keeps `ukur` from going negative.
                const double tunggu = std::min(*tunggu_ms_, ms);
                s += " tunggu=" + angka(tunggu);
                ms -= tunggu;
            }
            s += std::string(" ") + NAMA[i] + "=" + angka(ms);
        }
        if (!awal) awal = saat_[i];
        sebelum = saat_[i];
    }
    if (awal && sebelum) s += " jumlah=" + angka(Ms(*sebelum - *awal).count());
    return s;
}

}  // namespace pelanto
