#include "inti/kolam_blokir.h"

#include <thread>

namespace pelanto {

KolamBlokir::KolamBlokir(unsigned batas_utas, std::chrono::milliseconds masa_diam)
    : batas_(batas_utas == 0 ? 1 : batas_utas), masa_diam_(masa_diam) {}

KolamBlokir::~KolamBlokir() {
    std::unique_lock<std::mutex> g(kunci_);
    berhenti_ = true;
    ada_tugas_.notify_all();
    utas_habis_.wait(g, [this] { return jumlah_ == 0; });
}

unsigned KolamBlokir::jumlah_utas() const {
    std::lock_guard<std::mutex> g(kunci_);
    return jumlah_;
}

bool KolamBlokir::kirim(TugasSekali tugas) {
    std::unique_lock<std::mutex> g(kunci_);
    antrean_.push_back(std::move(tugas));
    if (antrean_.size() <= menganggur_) {
        ada_tugas_.notify_one();  // an idle thread takes it
        return true;
    }
    if (jumlah_ >= batas_) return true;  // waits for the next free thread
    try {
        std::thread(&KolamBlokir::putaran, this).detach();
        ++jumlah_;
        return true;
    } catch (...) {
        if (jumlah_ > 0) return true;  // a running thread will take it
        TugasSekali ditolak = std::move(antrean_.back());
        antrean_.pop_back();
        g.unlock();
        return false;  // `ditolak` is released here, outside the lock
    }
}

void KolamBlokir::putaran() {
    std::unique_lock<std::mutex> g(kunci_);
    for (;;) {
        if (!antrean_.empty()) {
            TugasSekali tugas = std::move(antrean_.front());
            antrean_.pop_front();
            g.unlock();
            try {
                tugas();
            } catch (...) {
                // The job's responder, released with it, answers the page.
            }
            tugas = TugasSekali();
            g.lock();
            continue;
        }
        if (berhenti_) break;
        ++menganggur_;
        const bool dibangunkan = ada_tugas_.wait_for(g, masa_diam_, [this] { return berhenti_ || !antrean_.empty(); });
        --menganggur_;
        if (!dibangunkan) break;  // idle for too long: retire
    }
    --jumlah_;
    utas_habis_.notify_all();
}

}  // namespace pelanto
