#include "inti/kolam_kerja.h"

#include <chrono>

namespace pelanto {

KolamKerja::KolamKerja(unsigned jumlah_utas) {
    if (jumlah_utas == 0) jumlah_utas = 1;
    utas_.reserve(jumlah_utas);
    for (unsigned i = 0; i < jumlah_utas; ++i) utas_.emplace_back([this] { putaran(); });
}

KolamKerja::~KolamKerja() {
    {
        std::lock_guard<std::mutex> g(kunci_);
        berhenti_ = true;
    }
    ada_tugas_.notify_all();
    for (auto& u : utas_) u.join();
}

void KolamKerja::kirim(TugasSekali tugas) {
    bool bangunkan;
    {
        std::lock_guard<std::mutex> g(kunci_);
        antrean_.push_back(std::move(tugas));
        panjang_antrean_.store(antrean_.size(), std::memory_order_relaxed);
        // A busy thread takes the next task by itself; waking costs a system call.
        bangunkan = menganggur_ > 0;
    }
    if (bangunkan) ada_tugas_.notify_one();
}

void KolamKerja::putaran() {
    for (;;) {
        TugasSekali tugas;
        // Requests come in bursts: look for the next one briefly before going to sleep, so a
        // burst does not pay a sleep and a wake-up per request.
        const auto batas = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (panjang_antrean_.load(std::memory_order_relaxed) == 0 && std::chrono::steady_clock::now() < batas)
            std::this_thread::yield();
        {
            std::unique_lock<std::mutex> g(kunci_);
            ++menganggur_;
            ada_tugas_.wait(g, [this] { return berhenti_ || !antrean_.empty(); });
            --menganggur_;
            if (antrean_.empty()) return;
            tugas = std::move(antrean_.front());
            antrean_.pop_front();
            panjang_antrean_.store(antrean_.size(), std::memory_order_relaxed);
        }
        try {
            tugas();
        } catch (...) {
            // The task's responder, released with it, answers the page.
        }
    }
}

}  // namespace pelanto
