#pragma once
// The end of the program while printing is under way: network sends in flight get a
// bounded time to finish; followed spooler jobs are left in their queues, each logged.
// Nothing here waits without a bound.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "inti/catatan.h"
#include "perangkat/pengikut_pekerjaan.h"

namespace pelanto {

// How long the end of the program waits for network sends in flight. Windows gives a
// program about this long after the session's end before it ends it.
inline constexpr std::chrono::seconds TUNGGU_KIRIMAN_AKHIR{5};

// The network deliveries running at this moment. Any thread.
class KirimanBerjalan {
public:
    // Counts one delivery for the life of the object.
    class Tanda {
    public:
        explicit Tanda(KirimanBerjalan& k);
        ~Tanda();
        Tanda(const Tanda&) = delete;
        Tanda& operator=(const Tanda&) = delete;

    private:
        KirimanBerjalan& k_;
    };

    // Waits until no delivery runs or `batas` has come; the deliveries still running (0: all
    // ended). A `batas` already past only looks.
    std::size_t tunggu_habis(std::chrono::steady_clock::time_point batas);

private:
    std::mutex kunci_;
    std::condition_variable habis_;
    std::size_t jumlah_ = 0;
};

// The process's deliveries (kirim_cetak counts every network send in it).
KirimanBerjalan& kiriman_berjalan();

// The end of the program, on the thread that ends it: waits up to `tunggu` for the network
// sends in flight (a line in the log for those cut short), then takes the follower's jobs
// without looking at them again: each stays in its printer's queue, where it may still
// print, and gets a line in the log. Their pages are going: no answer is sent. The
// follower's thread is not waited for (it may be inside a spooler call that hangs).
void akhiri_hari(Catatan& catatan, KirimanBerjalan& kiriman, PengikutPekerjaan& pengikut,
                 std::chrono::milliseconds tunggu) noexcept;

}  // namespace pelanto
