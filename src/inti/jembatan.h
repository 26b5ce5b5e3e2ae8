#pragma once
// The command bridge, native side: takes a page's message on the UI thread, checks its key
// and the access rules, and starts one task for it on the worker pool. Every request that
// carries the right key is answered exactly once; the UI thread never waits for a command.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/kolam_kerja.h"
#include "inti/konfigurasi.h"
#include "inti/layanan.h"
#include "inti/penjawab.h"
#include "inti/perintah.h"

namespace pelanto {

// One line for the standard error stream (a dropped or malformed request).
using PenulisGalat = std::function<void(std::string_view)>;

class Jembatan {
public:
    // `tabel`: the command table (the device commands' table outside of tests).
    Jembatan(const Konfigurasi& konfigurasi, std::string kunci, std::span<const Perintah> tabel, Layanan& layanan,
             KolamKerja& kolam, PenulisGalat tulis_galat);

    enum class Nasib { dijawab, dibuang };

    // `jendela`: the label of the window whose web view sent the message (none: a web view
    // of no window). `url`: the document that web view shows. `kirim` carries the answer.
    Nasib terima(std::string_view pesan, std::optional<std::string_view> jendela, std::string_view url,
                 std::shared_ptr<const PengirimJawaban> kirim);
    // The same for a message already parsed (the headless host reads it whole).
    Nasib terima_json(nlohmann::json pesan, std::optional<std::string_view> jendela, std::string_view url,
                      std::shared_ptr<const PengirimJawaban> kirim);

    const std::string& kunci() const { return kunci_; }

private:
    const Konfigurasi& konfigurasi_;
    const std::string kunci_;
    const std::span<const Perintah> tabel_;
    Layanan& layanan_;
    KolamKerja& kolam_;
    PenulisGalat tulis_galat_;
};

}  // namespace pelanto
