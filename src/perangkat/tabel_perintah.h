#pragma once
// The command table: the device commands, in the order the page API added them, each with its handler and the fixed message
// it answers when its work ends without an answer.

#include <span>

#include "inti/perintah.h"

namespace pelanto {

// Fixed for the life of the process.
std::span<const Perintah> tabel_perintah();

}  // namespace pelanto
