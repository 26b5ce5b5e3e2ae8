#pragma once
// One command request on its way to a handler, and the form of a command table entry.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/layanan.h"
#include "inti/penjawab.h"

namespace pelanto {

struct Panggilan {
    std::string_view perintah;  // the table's own name
    nlohmann::json argumen;     // as the page sent it; not necessarily an object
    std::optional<std::string> jendela;  // label of the calling window; none for a web view of no window
    Penjawab penjawab;
};

// A handler runs in its task on a worker thread. It answers through the responder, at once
// or later from the blocking pool; it never answers twice.
struct Perintah {
    std::string_view nama;
    std::string_view pesan_cadangan;  // answered if the handler's work ends without an answer
    void (*jalankan)(Panggilan panggilan, Layanan& layanan);
};

}  // namespace pelanto
