#pragma once
// The installed Windows printers as `daftar_printer` shows them and `cetak` accepts them:
// one list, so a printer the page can pick is exactly a printer it can print to.

#include <string>
#include <vector>

#include "inti/hasil.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// Windows' list read afresh, in UTF-8, without names that are not valid UTF-16 and without
// connections to another computer's shared printer (names that begin with two
// backslashes), sorted by their bytes (stable; equal names stay). Fails with "Gagal membaca
// daftar printer Windows." when Windows cannot hand the list over.
Hasil<std::vector<std::string>> nama_printer_windows(PrinterOS& printer);

// The `daftar_printer` result as compact JSON text, one object per name in the list's order
// with the members `id`, `nama`, `jenis` in that order (member order matters to the page
// and a plain JSON object would sort them).
std::string tulis_daftar_printer(const std::vector<std::string>& nama);

}  // namespace pelanto
