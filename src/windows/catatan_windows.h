#pragma once
// The support log of the program and of the headless host, built in this one place:
// %LOCALAPPDATA%\<application identifier>\log\pelanto-vuzoz.log, beside the secure store and
// the web view's profile and never in the install folder. It is built before anything else,
// so that a start-up failure is logged too; it finds and creates its folder on its own thread.

#include <memory>
#include <string_view>

#include "inti/baris_catatan.h"
#include "inti/catatan_berlatar.h"

namespace pelanto {

std::unique_ptr<CatatanBerlatar> buat_catatan_windows(std::string_view id_aplikasi);

// The clock of the log's lines: the local time now and its offset from UTC.
WaktuSetempat waktu_setempat_windows() noexcept;

}  // namespace pelanto
