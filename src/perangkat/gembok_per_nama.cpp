/*
 * Keeps one mutex per name: kunci counts itself into the name's entry and then blocks, and the
 * returned guard's destructor calls lepas, which counts out and drops an unused entry.
 */
#include "perangkat/gembok_per_nama.h"

#include <utility>

namespace pelanto {

GembokPerNama::Genggaman GembokPerNama::kunci(const JalurOS& nama) {
    std::map<JalurOS, Entri>::iterator it;
    {
        std::lock_guard<std::mutex> g(kunci_tabel_);
        it = tabel_.try_emplace(nama).first;
        // Counted before the wait, so a leaving holder sees 2 drop to 1 and keeps the entry this
        // thread still needs.
        ++it->second.pemakai;
    }
    // Waiting happens outside the table's lock, so other names are not held up.
    it->second.kunci.lock();
    return Genggaman(this, it);
}

std::size_t GembokPerNama::jumlah_entri() {
    std::lock_guard<std::mutex> g(kunci_tabel_);
    return tabel_.size();
}

void GembokPerNama::lepas(std::map<JalurOS, Entri>::iterator it) {
    it->second.kunci.unlock();
    std::lock_guard<std::mutex> g(kunci_tabel_);
    if (--it->second.pemakai == 0) tabel_.erase(it);
}

GembokPerNama::Genggaman::Genggaman(Genggaman&& lain) noexcept
    : pemilik_(std::exchange(lain.pemilik_, nullptr)), it_(lain.it_) {}

GembokPerNama::Genggaman::~Genggaman() {
    if (pemilik_) pemilik_->lepas(it_);
}

}  // namespace pelanto
