#pragma once
// The support log of the program and of the headless host, built in this one place:
// %LOCALAPPDATA%\<application identifier>\log\pelanto-vuzoz.log, beside the secure store and
// the web view's profile and never in the install folder. It is built before anything else,
// so that a start-up failure is logged too; it finds and creates its folder on its own thread.

#include <cstdint>
#include <memory>
#include <string_view>

#include "inti/baris_catatan.h"
#include "inti/catatan_berlatar.h"

namespace pelanto {

std::unique_ptr<CatatanBerlatar> buat_catatan_windows(std::string_view id_aplikasi);

// The clock of the log's lines: UTC now in 100-ns ticks since 1601 (cheap, for the logging
// thread), and such a moment as local time with its offset (for the log's own thread: it reads
// the time zone).
std::int64_t jam_windows() noexcept;
WaktuSetempat waktu_setempat_windows(std::int64_t utc) noexcept;

}  // namespace pelanto
