#pragma once
// What the start event says about the machine: the Windows version and the primary monitor's
// size in pixels and its scale. Read by the calling thread; no file work.

#include <string_view>

#include "inti/peristiwa_catatan.h"

namespace pelanto {

// The monitor's size is in physical pixels once the process is DPI aware (the program makes
// itself so first); `program` and `versi` must outlive the result.
KeteranganMulai keterangan_mulai_windows(std::string_view program, std::string_view versi);

}  // namespace pelanto
