#include "inti/penjawab.h"

#include "inti/peristiwa_catatan.h"

namespace pelanto {
namespace {

std::string tulis(const nlohmann::json& j) {
    // Texts that reach here are valid UTF-8; should one not be, it is sent with replacement
    // characters rather than dropped.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The answer's frame around its value (`ok`) or its failure string, both already JSON text.
std::string bingkai(const nlohmann::json& id, bool ok, std::string_view isi) {
    std::string teks = "{\"id\":";
    teks += tulis(id);
    teks += ok ? ",\"ok\":true,\"nilai\":" : ",\"ok\":false,\"galat\":";
    teks += isi;
    teks += '}';
    return teks;
}

}  // namespace

std::string tulis_jawaban(const nlohmann::json& id, const Hasil<nlohmann::json>& hasil) {
    if (hasil.ok()) return bingkai(id, true, tulis(hasil.nilai()));
    return bingkai(id, false, tulis(nlohmann::json(hasil.pesan())));
}

Penjawab::Penjawab(nlohmann::json id, std::shared_ptr<const PengirimJawaban> kirim, std::string_view pesan_cadangan,
                   std::string_view perintah, Catatan* catatan)
    : id_(std::move(id)),
      kirim_(std::move(kirim)),
      pesan_cadangan_(pesan_cadangan),
      perintah_(perintah),
      catatan_(catatan) {}

Penjawab::Penjawab(Penjawab&& lain) noexcept
    : id_(std::move(lain.id_)),
      kirim_(std::move(lain.kirim_)),
      pesan_cadangan_(lain.pesan_cadangan_),
      perintah_(lain.perintah_),
      catatan_(lain.catatan_) {
    lain.kirim_ = nullptr;
}

Penjawab& Penjawab::operator=(Penjawab&& lain) noexcept {
    if (this != &lain) {
        if (kirim_) jawab(gagal(std::string(pesan_cadangan_)));
        id_ = std::move(lain.id_);
        kirim_ = std::move(lain.kirim_);
        lain.kirim_ = nullptr;
        pesan_cadangan_ = lain.pesan_cadangan_;
        perintah_ = lain.perintah_;
        catatan_ = lain.catatan_;
    }
    return *this;
}

Penjawab::~Penjawab() {
    if (kirim_) jawab(gagal(std::string(pesan_cadangan_)));
}

template <class Tulis>
void Penjawab::kirim_sekali(Tulis tulis_teks) noexcept {
    if (!kirim_) return;
    auto kirim = std::move(kirim_);
    kirim_ = nullptr;
    try {
        (*kirim)(tulis_teks());
    } catch (...) {
        // Out of memory while encoding: nothing more can be sent for this request.
    }
}

void Penjawab::jawab(const Hasil<nlohmann::json>& hasil) noexcept {
    if (kirim_ && catatan_ && !hasil.ok()) {
        try {
            catatan_->catat(peristiwa_perintah_gagal(perintah_, hasil.pesan()));
        } catch (...) {
            // No memory for the event's text: the answer matters more.
        }
    }
    kirim_sekali([&] { return tulis_jawaban(id_, hasil); });
}

void Penjawab::jawab_teks_json(std::string_view nilai_json) noexcept {
    kirim_sekali([&] { return bingkai(id_, true, nilai_json); });
}

}  // namespace pelanto
