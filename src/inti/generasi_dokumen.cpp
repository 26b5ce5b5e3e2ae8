#include "inti/generasi_dokumen.h"

#include <utility>

namespace pelanto {

struct GenerasiDokumen::Keadaan {
    KeUtasUI ke_utas_ui;
    KeHalaman ke_halaman;
    std::uint64_t generasi = 0;  // read and written on the UI thread only
};

GenerasiDokumen::GenerasiDokumen(KeUtasUI ke_utas_ui, KeHalaman ke_halaman)
    : keadaan_(std::make_shared<Keadaan>(Keadaan{std::move(ke_utas_ui), std::move(ke_halaman)})) {}

std::uint64_t GenerasiDokumen::sekarang() const { return keadaan_->generasi; }

std::uint64_t GenerasiDokumen::dokumen_baru() { return ++keadaan_->generasi; }

std::shared_ptr<const PengirimJawaban> GenerasiDokumen::pengirim() const {
    return std::make_shared<const PengirimJawaban>(
        [keadaan = keadaan_, generasi = keadaan_->generasi](std::string jawaban) noexcept {
            try {
                static_cast<void>(keadaan->ke_utas_ui(
                    TugasSekali([keadaan, generasi, jawaban = std::move(jawaban)]() mutable {
                        if (keadaan->generasi != generasi) return;  // asked by an earlier document
                        keadaan->ke_halaman(std::move(jawaban));
                    })));
            } catch (...) {
                // No memory to carry the answer: it is lost, as with a closed window.
            }
        });
}

}  // namespace pelanto
