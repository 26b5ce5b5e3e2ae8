#pragma once
// The page texts compiled into the program (generated at build time, with the service hosts
// already filled in).

#include <string_view>

namespace pelanto {

// The page side of the command bridge; holds "__KUNCI_JEMBATAN__" once, for the run's key.
std::string_view teks_jembatan_halaman();
// The page bridge script; holds "__VERSI__" once, for the version.
std::string_view teks_perangkat();
// The local connection page.
std::string_view teks_index_html();

}  // namespace pelanto
