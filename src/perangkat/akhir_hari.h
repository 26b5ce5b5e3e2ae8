#pragma once
// The end of the program while printing is under way: network sends in flight get a
// bounded time to finish; followed spooler jobs are left in their queues, each logged.
// Nothing here waits without a bound.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "inti/catatan.h"
#include "perangkat/pengikut_pekerjaan.h"

namespace pelanto {

// How long the end of the program waits for network sends in flight.
inline constexpr std::chrono::seconds TUNGGU_KIRIMAN_AKHIR{5};

// Windows lets a program take this long over WM_ENDSESSION (and WM_QUERYENDSESSION); past
// it, it shows the cashier the full screen of programs preventing the shutdown, and ends
// the program when the cashier goes on (or the session's own time-out passes).
inline constexpr std::chrono::seconds BATAS_AKHIR_SESI_WINDOWS{5};
// How long the end of a Windows session waits for network sends in flight: well inside
// Windows' limit with the cut sends' reset (TUNGGU_KIRIMAN_TERPOTONG) and the log's last
// lines after it (the window checks the sum).
inline constexpr std::chrono::milliseconds TUNGGU_KIRIMAN_AKHIR_SESI{1'500};
// How long a cut send is given to reset its connection once it is told.
inline constexpr std::chrono::milliseconds TUNGGU_KIRIMAN_TERPOTONG{500};
static_assert(TUNGGU_KIRIMAN_AKHIR_SESI + TUNGGU_KIRIMAN_TERPOTONG <= BATAS_AKHIR_SESI_WINDOWS / 2);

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

    // Tells every delivery, running or yet to start, to stop: what it has not handed the
    // printer is dropped with a reset (never left to go out as the process ends), and one
    // waiting for its printer's turn stops waiting. For the end of the program.
    void potong() { dipotong_ = true; }
    bool dipotong() const { return dipotong_; }

private:
    std::atomic<bool> dipotong_{false};
    std::mutex kunci_;
    std::condition_variable habis_;
    std::size_t jumlah_ = 0;
};

// The process's deliveries (kirim_cetak counts every network send in it).
KirimanBerjalan& kiriman_berjalan();

// The end of the program, on the thread that ends it: waits up to `tunggu` for the network
// sends in flight, then cuts those still running (potong) and gives them
// TUNGGU_KIRIMAN_TERPOTONG to reset their connections (a line in the log for those cut
// short), then takes the follower's jobs
// without looking at them again: each stays in its printer's queue, where it may still
// print, and gets a line in the log. Their pages are going: no answer is sent. The
// follower's thread is not waited for (it may be inside a spooler call that hangs).
void akhiri_hari(Catatan& catatan, KirimanBerjalan& kiriman, PengikutPekerjaan& pengikut,
                 std::chrono::milliseconds tunggu) noexcept;

}  // namespace pelanto
