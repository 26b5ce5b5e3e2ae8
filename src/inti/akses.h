#pragma once
// The access check: may the web view of window `jendela`, showing the document `url`, call
// command `perintah`? A web view that belongs to no window has no label and is refused.

#include <optional>
#include <string_view>

#include "inti/konfigurasi.h"

namespace pelanto {

bool akses_diizinkan(const Konfigurasi& k, std::string_view perintah, std::optional<std::string_view> jendela,
                     std::string_view url);

}  // namespace pelanto
