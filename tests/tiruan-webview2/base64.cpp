/*
 * Converts bytes to padded Base64 and back, with an accumulator that regroups 8-bit bytes and
 * 6-bit digits.
 */
#include "base64.h"

namespace tiruan {
namespace {
const char ABJAD[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

std::string ke_base64(const std::string& data) {
    std::string hasil;
    hasil.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Testing i + 2 avoids the unsigned wrap that size() - 2 would give for short input. The casts
    // stop bytes from 0x80 up being sign-extended over their neighbours.
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                           static_cast<unsigned char>(data[i + 2]);
        hasil += ABJAD[(v >> 18) & 63];
        hasil += ABJAD[(v >> 12) & 63];
        hasil += ABJAD[(v >> 6) & 63];
        hasil += ABJAD[v & 63];
    }
    // One or two bytes remain: "M" (77) gives digits 19 and 16, hence "TQ==".
    if (i < data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        hasil += ABJAD[(v >> 18) & 63];
        hasil += ABJAD[(v >> 12) & 63];
        hasil += i + 1 < data.size() ? ABJAD[(v >> 6) & 63] : '=';
        hasil += '=';
    }
    return hasil;
}

std::optional<std::string> dari_base64(const std::string& teks) {
    std::string hasil;
    hasil.reserve(teks.size() / 4 * 3);
    unsigned v = 0;
    int bit = 0;
    for (const char c : teks) {
        int n;
        if (c >= 'A' && c <= 'Z') n = c - 'A';
        else if (c >= 'a' && c <= 'z') n = c - 'a' + 26;
        else if (c >= '0' && c <= '9') n = c - '0' + 52;
        else if (c == '+') n = 62;
        else if (c == '/') n = 63;
        else if (c == '=') break;
        else if (c == '\n' || c == '\r' || c == ' ') continue;
        else return std::nullopt;
        // Old bits may overflow out of v harmlessly, as at most 12 are pending.
        v = (v << 6) | static_cast<unsigned>(n);
        bit += 6;
        if (bit >= 8) {
            bit -= 8;
            hasil += static_cast<char>((v >> bit) & 0xFF);
        }
    }
    // Leftover bits are dropped: "TQ" makes 1232 in 12 bits, 1232 >> 4 is 77, and four bits
    // remain.
    return hasil;
}

}  // namespace tiruan
