#pragma once
// The responder of one command request: delivers exactly one answer to the page. One that
// is released unanswered (a task that threw, a job the blocking pool dropped) answers with
// the command's own fixed failure message, so no page promise is left pending.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/catatan.h"
#include "inti/hasil.h"

namespace pelanto {

// Carries one encoded answer (a JSON object as text) back to the calling web view. Called
// from any thread; must not throw.
using PengirimJawaban = std::function<void(std::string)>;

// {"id":…,"ok":true,"nilai":…} or {"id":…,"ok":false,"galat":"…"}
std::string tulis_jawaban(const nlohmann::json& id, const Hasil<nlohmann::json>& hasil);

class Penjawab {
public:
    // With `catatan`, a failure answer is also logged under `perintah` (a name of the command
    // table, which outlives the responder).
    Penjawab(nlohmann::json id, std::shared_ptr<const PengirimJawaban> kirim, std::string_view pesan_cadangan,
             std::string_view perintah = {}, Catatan* catatan = nullptr);
    Penjawab(Penjawab&& lain) noexcept;
    Penjawab& operator=(Penjawab&& lain) noexcept;
    Penjawab(const Penjawab&) = delete;
    Penjawab& operator=(const Penjawab&) = delete;
    ~Penjawab();

    // Sends the answer; later calls do nothing.
    void jawab(const Hasil<nlohmann::json>& hasil) noexcept;
    // Sends success with a value the handler already wrote as compact JSON text, for results
    // whose member order the page sees (nlohmann::json keeps object members sorted).
    void jawab_teks_json(std::string_view nilai_json) noexcept;
    bool sudah_dijawab() const { return kirim_ == nullptr; }

private:
    template <class Tulis>
    void kirim_sekali(Tulis tulis_teks) noexcept;

    nlohmann::json id_;
    std::shared_ptr<const PengirimJawaban> kirim_;
    std::string_view pesan_cadangan_;
    std::string_view perintah_;
    Catatan* catatan_;
};

}  // namespace pelanto
