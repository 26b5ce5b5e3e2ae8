#pragma once
// The worker pool: a few threads that run one task per command request.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "inti/tugas_sekali.h"

namespace pelanto {

class KolamKerja {
public:
    explicit KolamKerja(unsigned jumlah_utas);
    ~KolamKerja();  // runs what is queued, then joins
    KolamKerja(const KolamKerja&) = delete;
    KolamKerja& operator=(const KolamKerja&) = delete;

    // Queues the task. A task that throws is ended there; its owned values are released.
    void kirim(TugasSekali tugas);

private:
    void putaran();

    std::mutex kunci_;
    std::condition_variable ada_tugas_;
    std::deque<TugasSekali> antrean_;
    unsigned menganggur_ = 0;
    std::atomic<std::size_t> panjang_antrean_{0};
    bool berhenti_ = false;
    std::vector<std::thread> utas_;
};

}  // namespace pelanto
