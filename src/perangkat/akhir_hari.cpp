/*
 * Counts network deliveries under way and settles at exit what is left. Each Tanda raises the
 * count for its lifetime, and tunggu_habis sleeps until the count is zero or the deadline passes.
 * akhiri_hari first waits for the deliveries, and only then takes the remaining print jobs from
 * the follower and logs them.
 */
#include "perangkat/akhir_hari.h"

#include <string>
#include <utility>
#include <vector>

#include "perangkat/utf16.h"

namespace pelanto {

// The counter is held by reference, so it must outlive each Tanda made on it.
KirimanBerjalan::Tanda::Tanda(KirimanBerjalan& k) : k_(k) {
    std::lock_guard<std::mutex> g(k_.kunci_);
    ++k_.jumlah_;
}

KirimanBerjalan::Tanda::~Tanda() {
    std::lock_guard<std::mutex> g(k_.kunci_);
    if (--k_.jumlah_ == 0) k_.habis_.notify_all();
}

std::size_t KirimanBerjalan::tunggu_habis(std::chrono::steady_clock::time_point batas) {
    std::unique_lock<std::mutex> g(kunci_);
    // The predicate is tested under the lock, before sleeping and after each wake-up, so a count
    // already at zero returns at once. A result above zero means the deadline passed.
    habis_.wait_until(g, batas, [this] { return jumlah_ == 0; });
    return jumlah_;
}

KirimanBerjalan& kiriman_berjalan() {
    static KirimanBerjalan k;
    return k;
}

void akhiri_hari(Catatan& catatan, KirimanBerjalan& kiriman, PengikutPekerjaan& pengikut,
                 std::chrono::milliseconds tunggu) noexcept {
    try {
        if (const auto sisa = kiriman.tunggu_habis(std::chrono::steady_clock::now() + tunggu); sisa > 0) {
            // The second wait gives cut deliveries time to end; the log still reports `sisa`, the
            // number left at the first deadline.
            kiriman.potong();
            static_cast<void>(kiriman.tunggu_habis(std::chrono::steady_clock::now() + TUNGGU_KIRIMAN_TERPOTONG));
            catatan.catat("keluar: " + std::to_string(sisa) + " kiriman ke printer jaringan terputus");
        }
        auto tertinggal = pengikut.lepas_semua();
        for (const auto& t : tertinggal)
            catatan.catat("keluar: struk (pekerjaan " + std::to_string(t.id) + ") ditinggal di antrean printer \"" +
                          utf16_ke_utf8(t.nama).value_or("?") + "\"");
        // Their answers would go to pages that are closing: the responders are kept, unanswered,
        // until the process ends.
        static_cast<void>(new std::vector<PengikutPekerjaan::Tertinggal>(std::move(tertinggal)));
    } catch (...) {
        // No memory for a line: the program ends all the same.
    }
}

}  // namespace pelanto
