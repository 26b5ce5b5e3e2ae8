#pragma once
// The one way this process ends, in the program, at the end of the Windows session and in
// the headless host: the exit line with its status in the support log, the log stopped (its
// last lines written, within TUNGGU_CATATAN_AKHIR), the standard streams flushed, then
// ExitProcess, which abandons whatever still runs on other threads (a command of a pool, a
// job the blocking pool holds) instead of waiting for it.

#include <chrono>

#include "inti/catatan.h"

namespace pelanto {

inline constexpr std::chrono::milliseconds TUNGGU_CATATAN_AKHIR{2000};

// Any thread; never returns.
[[noreturn]] void akhiri_proses(Catatan& catatan, int status) noexcept;

}  // namespace pelanto
