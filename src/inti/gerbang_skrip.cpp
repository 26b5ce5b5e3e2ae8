/*
 * Counts down successful reports and opens on the last; one failure ends the count, and later
 * reports get `tunggu`.
 */
#include "inti/gerbang_skrip.h"

namespace pelanto {

GerbangSkrip::Langkah GerbangSkrip::selesai(bool berhasil) {
    if (usai_) return Langkah::tunggu;
    if (!berhasil) {
        usai_ = true;
        return Langkah::gagal;
    }
    if (sisa_ > 0) --sisa_;
    if (sisa_ > 0) return Langkah::tunggu;
    usai_ = true;
    return Langkah::buka;
}

}  // namespace pelanto
