/*
 * Finds and extends the --disable-features list in a browser command line. Both public functions
 * first let daftar_terakhir mark the bounds of the effective list as offsets, then dalam_daftar
 * compares its comma-separated names. The offsets index the caller's text, so dengan_fitur_mati
 * can insert at the same place in its copy.
 */
#include "inti/argumen_peramban.h"

namespace pelanto {
namespace {

constexpr std::string_view SAKELAR = "--disable-features=";

struct Daftar {
    std::size_t awal = std::string_view::npos;  // the list's first character
    std::size_t akhir = 0;                      // one past its last
};

// The value of the last --disable-features that starts a switch (at the start or after a
// space); a quoted value is not split further.
Daftar daftar_terakhir(std::string_view argumen) {
    Daftar d;
    // Each later match overwrites the bounds, so the last switch wins.
    for (std::size_t i = argumen.find(SAKELAR); i != std::string_view::npos; i = argumen.find(SAKELAR, i + 1)) {
        if (i != 0 && argumen[i - 1] != ' ') continue;
        d.awal = i + SAKELAR.size();
        d.akhir = argumen.find(' ', d.awal);
        if (d.akhir == std::string_view::npos) d.akhir = argumen.size();
    }
    return d;
}

bool dalam_daftar(std::string_view daftar, std::string_view fitur) {
    std::size_t awal = 0;
    // An item ending at daftar.size() moves awal one past it and ends the loop; an empty list gets
    // one pass with an empty name.
    while (awal <= daftar.size()) {
        std::size_t akhir = daftar.find(',', awal);
        if (akhir == std::string_view::npos) akhir = daftar.size();
        std::string_view nama = daftar.substr(awal, akhir - awal);
        // A feature may carry a field-trial suffix ("Name<Trial").
        nama = nama.substr(0, nama.find('<'));
        if (nama == fitur) return true;
        awal = akhir + 1;
    }
    return false;
}

}  // namespace

std::string peristiwa_cara_gambar_cetak(std::string_view argumen) {
    return fitur_mati(argumen, FITUR_OKLUSI)
               ? "tampilan cetak: digambar dengan Page.captureScreenshot, pelacakan oklusi jendela mati (" +
                     std::string(argumen) + ")"
               : "tampilan cetak: digambar dengan Page.captureScreenshot, pelacakan oklusi jendela menyala";
}

bool fitur_mati(std::string_view argumen, std::string_view fitur) {
    const Daftar d = daftar_terakhir(argumen);
    // The npos test must come first: substr throws when its start lies past the end.
    return d.awal != std::string_view::npos && dalam_daftar(argumen.substr(d.awal, d.akhir - d.awal), fitur);
}

std::string dengan_fitur_mati(std::string_view argumen, std::string_view fitur) {
    std::string hasil(argumen);
    const Daftar d = daftar_terakhir(argumen);
    if (d.awal == std::string_view::npos) {
        if (!hasil.empty() && hasil.back() != ' ') hasil.push_back(' ');
        hasil.append(SAKELAR).append(fitur);
        return hasil;
    }
    const std::string_view daftar = argumen.substr(d.awal, d.akhir - d.awal);
    if (dalam_daftar(daftar, fitur)) return hasil;
    std::string tambahan;
    if (!daftar.empty()) tambahan.push_back(',');
    tambahan.append(fitur);
    // With "--disable-features=A --x" and fitur B, akhir is 20, so ",B" goes in before the space:
    // "--disable-features=A,B --x".
    hasil.insert(d.akhir, tambahan);
    return hasil;
}

}  // namespace pelanto
