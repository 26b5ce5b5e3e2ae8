#include "perangkat/base64_ketat.h"

#include <array>

namespace pelanto {
namespace {

bool spasi(std::string_view c) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(c[i]); };
    switch (c.size()) {
        case 1: return b(0) == 0x20 || (b(0) >= 0x09 && b(0) <= 0x0D);
        case 2: return b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0);
        case 3:
            if (b(0) == 0xE1) return b(1) == 0x9A && b(2) == 0x80;  // U+1680
            if (b(0) == 0xE2 && b(1) == 0x80)                         // U+2000–200A, 2028, 2029, 202F
                return (b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF;
            if (b(0) == 0xE2) return b(1) == 0x81 && b(2) == 0x9F;  // U+205F
            return b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80;    // U+3000
        default: return false;
    }
}

constexpr std::uint32_t TIDAK_SAH = 0xFF000000u;  // above any 24-bit group

constexpr int nilai_simbol(unsigned c) {
    if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a') + 26;
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0') + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// One table per position in a group, each holding the symbol's value already shifted into
// place, so a whole group is four loads and three ORs; every character outside the
// alphabet ("=" included) carries TIDAK_SAH, which survives the ORs.
struct Tabel {
    std::array<std::uint32_t, 256> posisi[4];
};

constexpr Tabel buat_tabel() {
    Tabel t{};
    for (unsigned c = 0; c < 256; ++c) {
        const int v = nilai_simbol(c);
        for (unsigned p = 0; p < 4; ++p)
            t.posisi[p][c] = v < 0 ? TIDAK_SAH : static_cast<std::uint32_t>(v) << (18 - 6 * p);
    }
    return t;
}

constexpr Tabel TABEL = buat_tabel();

}  // namespace

std::string_view buang_spasi_tepi(std::string_view teks) {
    for (;;) {
        std::size_t k = 1;
        while (k <= 3 && !(k <= teks.size() && spasi(teks.substr(0, k)))) ++k;
        if (k > 3) break;
        teks.remove_prefix(k);
    }
    for (;;) {
        std::size_t k = 1;
        while (k <= 3 && !(k <= teks.size() && spasi(teks.substr(teks.size() - k)))) ++k;
        if (k > 3) break;
        teks.remove_suffix(k);
    }
    return teks;
}

std::optional<std::vector<std::uint8_t>> dekode_base64_ketat(std::string_view teks) {
    if (teks.size() % 4 != 0) return std::nullopt;
    const std::size_t grup = teks.size() / 4;
    std::vector<std::uint8_t> keluaran(grup * 3);
    if (grup == 0) return keluaran;

    const auto* s = reinterpret_cast<const unsigned char*>(teks.data());
    std::uint8_t* o = keluaran.data();
    const auto& d = TABEL.posisi;
    std::uint32_t galat = 0;
    // Every group but the last holds four symbols and no padding.
    for (std::size_t g = 1; g < grup; ++g, s += 4, o += 3) {
        const std::uint32_t v = d[0][s[0]] | d[1][s[1]] | d[2][s[2]] | d[3][s[3]];
        galat |= v;
        o[0] = static_cast<std::uint8_t>(v >> 16);
        o[1] = static_cast<std::uint8_t>(v >> 8);
        o[2] = static_cast<std::uint8_t>(v);
    }
    if (galat & TIDAK_SAH) return std::nullopt;

    // The last group: "xx==" gives one byte, "xxx=" two, "xxxx" three; the bits below the
    // last data bit must be zero, as a standard encoder leaves them.
    const std::uint32_t awal = d[0][s[0]] | d[1][s[1]];
    if (awal & TIDAK_SAH) return std::nullopt;
    std::size_t sisa;
    std::uint32_t v;
    if (s[2] == '=') {
        if (s[3] != '=' || (awal & 0xFFFFu) != 0) return std::nullopt;
        v = awal;
        sisa = 1;
    } else if (s[3] == '=') {
        v = awal | d[2][s[2]];
        if ((v & TIDAK_SAH) || (v & 0xFFu) != 0) return std::nullopt;
        sisa = 2;
    } else {
        v = awal | d[2][s[2]] | d[3][s[3]];
        if (v & TIDAK_SAH) return std::nullopt;
        sisa = 3;
    }
    o[0] = static_cast<std::uint8_t>(v >> 16);
    if (sisa > 1) o[1] = static_cast<std::uint8_t>(v >> 8);
    if (sisa > 2) o[2] = static_cast<std::uint8_t>(v);
    keluaran.resize(keluaran.size() - (3 - sisa));
    return keluaran;
}

}  // namespace pelanto
