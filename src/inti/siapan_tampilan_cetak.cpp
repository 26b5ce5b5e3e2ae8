#include "inti/siapan_tampilan_cetak.h"

namespace pelanto {

std::vector<PanggilanSiapan> SiapanTampilanCetak::panggilan(const TataCetak& tata) const {
    if (dikenal_ && tata_ == tata && (!tata || gulir_tersembunyi_)) return {};
    if (!tata) return {PanggilanSiapan::hapus_metrik};
    // The width first: hiding the scrollbars then lays out once at it.
    if (gulir_tersembunyi_) return {PanggilanSiapan::atur_metrik};
    return {PanggilanSiapan::atur_metrik, PanggilanSiapan::sembunyikan_gulir};
}

void SiapanTampilanCetak::terpasang(const TataCetak& tata) noexcept {
    // Clearing the metrics leaves the scrollbars as they were.
    if (tata) gulir_tersembunyi_ = true;
    tata_ = tata;
    dikenal_ = true;
}

void SiapanTampilanCetak::lupakan() noexcept {
    dikenal_ = false;
    tata_.reset();
    gulir_tersembunyi_ = false;
}

}  // namespace pelanto
