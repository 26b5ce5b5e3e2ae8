/*
 * Slides a one-minute window over failure times; refused failures stay in it and count too.
 */
#include "inti/batas_pemulihan.h"

namespace pelanto {

bool BatasPemulihan::boleh_pulih(std::uint64_t sekarang_ms) {
    while (!waktu_.empty() && sekarang_ms - waktu_.front() >= RENTANG_MS) waktu_.pop_front();
    waktu_.push_back(sekarang_ms);
    return waktu_.size() < BATAS_GAGAL;
}

}  // namespace pelanto
