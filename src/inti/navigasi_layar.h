#pragma once
// Which documents the customer's display may show: the main window's rule (navigasi.h)
// without the local origin, whose content only the main window serves. The display hands
// nothing to the external launcher: a refused address is simply not shown.

#include <string_view>

#include "inti/konfigurasi.h"

namespace pelanto {

bool izinkan_navigasi_layar(const Konfigurasi& k, std::string_view url);

}  // namespace pelanto
