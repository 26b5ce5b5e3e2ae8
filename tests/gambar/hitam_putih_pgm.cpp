// Figure tool: a grey drawing (binary PGM) through the receipt's black and white, written as
// a PGM of black and white; with --ambang, through a plain cut at mid-grey instead, for
// comparison. Prints the drawing's size, its height once trimmed and the ESC/POS bytes the
// receipt would take (GS v 0 bands, a cut).
//   build/native/hitam_putih_pgm [--ambang] masuk.pgm keluar.pgm

#include <cstdio>
#include <fstream>
#include <string>

#include "perangkat/hitam_putih.h"
#include "perangkat/raster_escpos.h"

int main(int argc, char** argv) {
    const bool ambang = argc == 4 && std::string(argv[1]) == "--ambang";
    if (argc != 3 + (ambang ? 1 : 0)) {
        std::fprintf(stderr, "pakai: hitam_putih_pgm [--ambang] masuk.pgm keluar.pgm\n");
        return 2;
    }
    std::ifstream masuk(argv[argc - 2], std::ios::binary);
    std::string jenis;
    unsigned lebar = 0, tinggi = 0, maks = 0;
    masuk >> jenis >> lebar >> tinggi >> maks;
    masuk.get();
    if (!masuk || jenis != "P5" || maks != 255) {
        std::fprintf(stderr, "bukan PGM 8-bit: %s\n", argv[argc - 2]);
        return 1;
    }
    pelanto::GambarAbu g{lebar, tinggi, std::vector<std::uint8_t>(std::size_t(lebar) * tinggi)};
    masuk.read(reinterpret_cast<char*>(g.titik.data()), static_cast<std::streamsize>(g.titik.size()));
    if (ambang)
        for (auto& v : g.titik) v = v < pelanto::AMBANG ? 0 : 255;  // already black and white: no tile diffuses

    const auto hp = pelanto::hitam_putih(g);
    const auto terisi = pelanto::tinggi_terisi(hp);
    const auto bita = pelanto::susun_raster_escpos(hp, terisi, pelanto::OpsiRaster{});
    std::ofstream keluar(argv[argc - 1], std::ios::binary);
    keluar << "P5\n" << lebar << " " << tinggi << "\n255\n";
    for (unsigned y = 0; y < tinggi; ++y)
        for (unsigned x = 0; x < lebar; ++x)
            keluar.put(static_cast<char>((hp.bita[std::size_t(y) * hp.bita_per_baris + x / 8] >> (7 - x % 8)) & 1 ? 0 : 255));
    std::printf("lebar %u tinggi %u terisi %u bita_escpos %zu\n", lebar, tinggi, terisi, bita.size());
    return keluar ? 0 : 1;
}
