#include "inti/kolam_kerja.h"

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
    {
        std::lock_guard<std::mutex> g(kunci_);
        antrean_.push_back(std::move(tugas));
    }
    ada_tugas_.notify_one();
}

void KolamKerja::putaran() {
    for (;;) {
        TugasSekali tugas;
        {
            std::unique_lock<std::mutex> g(kunci_);
            ada_tugas_.wait(g, [this] { return berhenti_ || !antrean_.empty(); });
            if (antrean_.empty()) return;
            tugas = std::move(antrean_.front());
            antrean_.pop_front();
        }
        try {
            tugas();
        } catch (...) {
            // The task's responder, released with it, answers the page.
        }
    }
}

}  // namespace pelanto
