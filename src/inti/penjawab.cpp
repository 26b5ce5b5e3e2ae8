#include "inti/penjawab.h"

namespace pelanto {
namespace {

std::string tulis(const nlohmann::json& j) {
    // Texts that reach here are valid UTF-8; should one not be, it is sent with replacement
    // characters rather than dropped.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string tulis_jawaban(const nlohmann::json& id, const Hasil<nlohmann::json>& hasil) {
    std::string teks = "{\"id\":";
    teks += tulis(id);
    if (hasil.ok()) {
        teks += ",\"ok\":true,\"nilai\":";
        teks += tulis(hasil.nilai());
    } else {
        teks += ",\"ok\":false,\"galat\":";
        teks += tulis(nlohmann::json(hasil.pesan()));
    }
    teks += '}';
    return teks;
}

Penjawab::Penjawab(nlohmann::json id, std::shared_ptr<const PengirimJawaban> kirim, std::string_view pesan_cadangan)
    : id_(std::move(id)), kirim_(std::move(kirim)), pesan_cadangan_(pesan_cadangan) {}

Penjawab::Penjawab(Penjawab&& lain) noexcept
    : id_(std::move(lain.id_)), kirim_(std::move(lain.kirim_)), pesan_cadangan_(lain.pesan_cadangan_) {
    lain.kirim_ = nullptr;
}

Penjawab& Penjawab::operator=(Penjawab&& lain) noexcept {
    if (this != &lain) {
        if (kirim_) jawab(gagal(std::string(pesan_cadangan_)));
        id_ = std::move(lain.id_);
        kirim_ = std::move(lain.kirim_);
        lain.kirim_ = nullptr;
        pesan_cadangan_ = lain.pesan_cadangan_;
    }
    return *this;
}

Penjawab::~Penjawab() {
    if (kirim_) jawab(gagal(std::string(pesan_cadangan_)));
}

void Penjawab::jawab(const Hasil<nlohmann::json>& hasil) noexcept {
    if (!kirim_) return;
    auto kirim = std::move(kirim_);
    kirim_ = nullptr;
    try {
        (*kirim)(tulis_jawaban(id_, hasil));
    } catch (...) {
        // Out of memory while encoding: nothing more can be sent for this request.
    }
}

void Penjawab::jawab_teks_json(std::string_view nilai_json) noexcept {
    if (!kirim_) return;
    auto kirim = std::move(kirim_);
    kirim_ = nullptr;
    try {
        std::string teks = "{\"id\":";
        teks += tulis(id_);
        teks += ",\"ok\":true,\"nilai\":";
        teks += nilai_json;
        teks += '}';
        (*kirim)(std::move(teks));
    } catch (...) {
        // As in jawab: out of memory, nothing more can be sent.
    }
}

}  // namespace pelanto
