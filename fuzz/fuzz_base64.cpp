// The strict decoder against a plain reference written straight from RFC 4648 section 4:
// both must accept and refuse the same texts and give the same bytes; trimming against a
// plain list of the White_Space characters; the cetak data checks must never crash.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "perangkat/base64_ketat.h"
#include "perangkat/data_cetak.h"

namespace {

constexpr std::string_view ABJAD = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Handles four characters at a time, each giving six bits, and returns nullopt for a refusal.
// Empty text skips the loop and yields an empty vector, which counts as accepted.
std::optional<std::vector<std::uint8_t>> rujukan(std::string_view t) {
    if (t.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> keluar;
    for (std::size_t i = 0; i < t.size(); i += 4) {
        const bool terakhir = i + 4 == t.size();
        std::uint32_t v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t[i + static_cast<std::size_t>(k)];
            if (c == '=') {
                // Padding is legal only in the last two places of the final group.
                if (!terakhir || k < 2) return std::nullopt;
                v[k] = 0;
                ++pad;
                continue;
            }
            const auto p = ABJAD.find(c);
            // The pad test refuses a letter that follows padding, as in "AA=A".
            if (pad > 0 || p == std::string_view::npos) return std::nullopt;
            v[k] = static_cast<std::uint32_t>(p);
        }
        // Bits that padding leaves over must be zero. "QQ==" has v[1] = 16, whose low four bits
        // are clear, and decodes to 0x41; "QR==" has v[1] = 17 and is refused.
        if ((pad == 2 && (v[1] & 0xF) != 0) || (pad == 1 && (v[2] & 0x3) != 0)) return std::nullopt;
        const std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        keluar.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) keluar.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) keluar.push_back(static_cast<std::uint8_t>(n));
    }
    return keluar;
}

// Bytes missing from the last group count as zero, so the leftover bits are clear and a strict
// decoder must accept the result. The single byte 0x41 gives v = 0x410000 and then "QQ==".
std::string enkode(const std::uint8_t* b, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; i += 3) {
        const std::uint32_t v = (static_cast<std::uint32_t>(b[i]) << 16) | (i + 1 < n ? b[i + 1] << 8 : 0) |
                                (i + 2 < n ? b[i + 2] : 0);
        s += ABJAD[(v >> 18) & 63];
        s += ABJAD[(v >> 12) & 63];
        s += i + 1 < n ? ABJAD[(v >> 6) & 63] : '=';
        s += i + 2 < n ? ABJAD[v & 63] : '=';
    }
    return s;
}

// UTF-8 sequences, none a prefix or suffix of another, so their order here does not affect the
// trimming.
const std::string_view SPASI[] = {"\t", "\n", "\v", "\f", "\r", " ", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
                                  "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
                                  "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
                                  "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
                                  "\xE3\x80\x80"};

// Passes repeat until one removes nothing, because spaces can come in any order. For "\n\t x" the
// first pass drops the newline, the second the tab and the space, the third nothing. The result is
// a view into the caller's text.
std::string_view buang_rujukan(std::string_view t) {
    for (bool lagi = true; lagi;) {
        lagi = false;
        for (auto s : SPASI)
            if (t.starts_with(s)) {
                t.remove_prefix(s.size());
                lagi = true;
            }
    }
    for (bool lagi = true; lagi;) {
        lagi = false;
        for (auto s : SPASI)
            if (t.ends_with(s)) {
                t.remove_suffix(s.size());
                lagi = true;
            }
    }
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view teks(reinterpret_cast<const char*>(data), size);

    // Comparing the optionals checks acceptance as well as bytes, since nullopt equals only
    // nullopt.
    if (pelanto::dekode_base64_ketat(teks) != rujukan(teks)) std::abort();
    if (pelanto::buang_spasi_tepi(teks) != buang_rujukan(teks)) std::abort();

    // Most random texts are refused at once; encoding the input reaches the accepting paths.
    const std::string sah = enkode(data, size);
    const auto bita = pelanto::dekode_base64_ketat(sah);
    if (!bita || *bita != std::vector<std::uint8_t>(data, data + size)) std::abort();

    const auto hasil = pelanto::urai_data_cetak(teks);
    // A refusal passes here; only an accepted result above the size limit aborts.
    if (hasil.ok() && hasil.nilai().size() > pelanto::BATAS_DATA_CETAK) std::abort();
    return 0;
}
