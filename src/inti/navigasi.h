#pragma once
// Which documents the main window may show, and which refused addresses are handed to
// Windows to open outside it.

#include <optional>
#include <string>
#include <string_view>

#include "inti/catatan.h"
#include "inti/konfigurasi.h"
#include "inti/url.h"

namespace pelanto {

// Allow: blob, data and about documents; the local origin over http (any port); the two
// service hosts and the local host over https on port 443. Everything else is refused.
bool izinkan_navigasi(const Konfigurasi& k, std::string_view url);

// A page of the service itself: https on one of its two hosts, port 443.
bool halaman_layanan(const Konfigurasi& k, const BagianUrl& b);

// Whether a refused address may go to the external launcher. Windows would open any
// registered protocol handler, file: path or UNC share with it, so only web, mail and
// telephone addresses go; any other refused address is dropped.
bool boleh_diluncurkan(std::string_view url);

struct KeputusanNavigasi {
    bool izinkan = false;
    // The address handed to the external launcher: the text that was judged, without the
    // controls, spaces, tabs and line breaks that the URL reader removes first.
    std::optional<std::string> diluncurkan;
};

KeputusanNavigasi putuskan_navigasi(const Konfigurasi& k, std::string_view url);
// The same, and a refusal goes to the log with the address's scheme and host alone.
KeputusanNavigasi putuskan_navigasi(const Konfigurasi& k, std::string_view url, Catatan& catatan);

}  // namespace pelanto
