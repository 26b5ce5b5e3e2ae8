#include "inti/dokumen_cetak.h"

namespace pelanto {

void DokumenCetak::serahkan() noexcept {
    *this = DokumenCetak{};
    diserahkan_ = true;
}

void DokumenCetak::lepas() noexcept { *this = DokumenCetak{}; }

void DokumenCetak::dimulai(std::uint64_t id) noexcept {
    // Only the first start after the handing over is the document's; a later one is not.
    if (!diserahkan_ || ada_id_) return;
    ada_id_ = true;
    id_ = id;
}

void DokumenCetak::tampil(std::uint64_t id) noexcept {
    if (ada_id_ && id == id_) tampil_ = true;
}

LangkahDokumen DokumenCetak::selesai(std::uint64_t id, bool berhasil) noexcept {
    if (!ada_id_ || id != id_ || selesai_) return LangkahDokumen::abaikan;
    selesai_ = true;
    // Unsuccessful: an error page, or cancelled or replaced; nothing of this print to draw.
    return berhasil ? LangkahDokumen::ukur : LangkahDokumen::gagal;
}

LangkahDokumen DokumenCetak::waktu_habis() const noexcept {
    if (selesai_) return LangkahDokumen::abaikan;
    return ada_id_ && tampil_ ? LangkahDokumen::ukur : LangkahDokumen::gagal;
}

}  // namespace pelanto
