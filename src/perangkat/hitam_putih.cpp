#include "perangkat/hitam_putih.h"

#include <algorithm>

namespace pelanto {
namespace {

// Greys outside (HITAM_PEKAT, PUTIH_PUCAT) are as good as black or white.
constexpr int HITAM_PEKAT = 24;
constexpr int PUTIH_PUCAT = 232;
// A neighbourhood whose lightest and darkest dots differ by less than this is smooth: an edge
// of anti-aliased text always spans from the stroke to the paper, far more than this.
constexpr int RENTANG_DATAR = 48;
// A tile is diffused when at least a quarter of its dots are flat grey.
constexpr std::uint32_t PORSI_DATAR_PER_UBIN = UBIN * UBIN / 4;

bool abu_datar(const GambarAbu& g, std::uint32_t x, std::uint32_t y) {
    const int v = g.titik[std::size_t(y) * g.lebar + x];
    if (v <= HITAM_PEKAT || v >= PUTIH_PUCAT) return false;
    int kecil = v, besar = v;
    const std::uint32_t x0 = x == 0 ? 0 : x - 1, x1 = std::min(x + 1, g.lebar - 1);
    const std::uint32_t y0 = y == 0 ? 0 : y - 1, y1 = std::min(y + 1, g.tinggi - 1);
    for (std::uint32_t yy = y0; yy <= y1; ++yy)
        for (std::uint32_t xx = x0; xx <= x1; ++xx) {
            const int w = g.titik[std::size_t(yy) * g.lebar + xx];
            kecil = std::min(kecil, w);
            besar = std::max(besar, w);
        }
    return besar - kecil < RENTANG_DATAR;
}

// For each tile, row-major over ceil(lebar/UBIN) × ceil(tinggi/UBIN): diffuse it or not.
std::vector<bool> ubin_diffusi(const GambarAbu& g) {
    const std::uint32_t kolom = (g.lebar + UBIN - 1) / UBIN, baris = (g.tinggi + UBIN - 1) / UBIN;
    std::vector<std::uint32_t> hitung(std::size_t(kolom) * baris, 0);
    for (std::uint32_t y = 0; y < g.tinggi; ++y)
        for (std::uint32_t x = 0; x < g.lebar; ++x)
            if (abu_datar(g, x, y)) ++hitung[std::size_t(y / UBIN) * kolom + x / UBIN];
    std::vector<bool> diffusi(hitung.size());
    for (std::size_t i = 0; i < hitung.size(); ++i) diffusi[i] = hitung[i] >= PORSI_DATAR_PER_UBIN;
    return diffusi;
}

}  // namespace

GambarHitamPutih hitam_putih(const GambarAbu& g) {
    GambarHitamPutih hasil;
    hasil.lebar = g.lebar;
    hasil.tinggi = g.tinggi;
    hasil.bita_per_baris = (g.lebar + 7) / 8;
    hasil.bita.assign(std::size_t(hasil.bita_per_baris) * g.tinggi, 0);
    if (g.lebar == 0 || g.tinggi == 0 || g.titik.size() < std::size_t(g.lebar) * g.tinggi) return hasil;

    const auto diffusi = ubin_diffusi(g);
    const std::uint32_t kolom = (g.lebar + UBIN - 1) / UBIN;
    // The error carried to this row and the next, in 1/16 grey steps, one spare cell each side.
    std::vector<int> galat_ini(g.lebar + 2, 0), galat_berikut(g.lebar + 2, 0);
    for (std::uint32_t y = 0; y < g.tinggi; ++y) {
        std::fill(galat_berikut.begin(), galat_berikut.end(), 0);
        const std::uint8_t* asal = &g.titik[std::size_t(y) * g.lebar];
        std::uint8_t* tujuan = &hasil.bita[std::size_t(y) * hasil.bita_per_baris];
        for (std::uint32_t x = 0; x < g.lebar; ++x) {
            const bool sebar = diffusi[std::size_t(y / UBIN) * kolom + x / UBIN];
            int v = asal[x];
            if (v <= HITAM_PEKAT) v = 0;
            if (v >= PUTIH_PUCAT) v = 255;
            bool hitam;
            if (sebar) {
                const int nilai = v + galat_ini[x + 1] / 16;
                hitam = nilai < AMBANG;
                const int sisa = nilai - (hitam ? 0 : 255);
                // Only neighbours in diffused tiles take a share; what would fall on a
                // cut-at-mid-grey tile is dropped, so no dots bleed into the text around.
                auto bagi = [&](std::vector<int>& baris_galat, std::uint32_t xx, std::uint32_t yy, int bobot) {
                    if (xx >= g.lebar || yy >= g.tinggi) return;
                    if (!diffusi[std::size_t(yy / UBIN) * kolom + xx / UBIN]) return;
                    baris_galat[xx + 1] += sisa * bobot;
                };
                bagi(galat_ini, x + 1, y, 7);
                if (x > 0) bagi(galat_berikut, x - 1, y + 1, 3);
                bagi(galat_berikut, x, y + 1, 5);
                bagi(galat_berikut, x + 1, y + 1, 1);
            } else {
                hitam = v < AMBANG;
            }
            if (hitam) tujuan[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
        std::swap(galat_ini, galat_berikut);
    }
    return hasil;
}

std::uint32_t tinggi_terisi(const GambarHitamPutih& g) {
    for (std::uint32_t y = g.tinggi; y > 0; --y) {
        const auto awal = g.bita.begin() + std::ptrdiff_t(y - 1) * g.bita_per_baris;
        if (std::any_of(awal, awal + g.bita_per_baris, [](std::uint8_t b) { return b != 0; })) return y;
    }
    return 0;
}

}  // namespace pelanto
