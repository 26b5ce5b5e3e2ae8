#pragma once
// Base64 as DevTools carries bodies and PDFs: standard alphabet, padded.

#include <optional>
#include <string>

namespace tiruan {

std::string ke_base64(const std::string& data);
// Nothing for a character outside the alphabet (white space is skipped).
std::optional<std::string> dari_base64(const std::string& teks);

}  // namespace tiruan
