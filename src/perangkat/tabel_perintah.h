#pragma once
// The command table: the six device commands, each with its handler and the fixed message
// it answers when its work ends without an answer.

#include <span>

#include "inti/perintah.h"

namespace pelanto {

// Fixed for the life of the process.
std::span<const Perintah> tabel_perintah();

}  // namespace pelanto
