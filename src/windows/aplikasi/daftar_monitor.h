#pragma once
// The monitors as Windows reports them now, in physical screen pixels. UI thread.

#include <optional>
#include <vector>

#include "inti/tata_jendela.h"

namespace pelanto {

// Every monitor's rectangle; none when Windows could not list them (or no memory).
std::optional<std::vector<Persegi>> daftar_monitor() noexcept;

}  // namespace pelanto
