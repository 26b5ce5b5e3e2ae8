#pragma once
// The main window's geometry, in the OS-free form the window host applies: logical sizes
// scaled to a window's DPI, the icon size, and what a fullscreen request changes.

namespace pelanto {

struct Ukuran {
    int lebar = 0;
    int tinggi = 0;
    friend bool operator==(const Ukuran&, const Ukuran&) = default;
};

// The DPI at which one logical pixel is one physical pixel.
inline constexpr unsigned DPI_BAKU = 96;

// Client-area sizes in logical pixels.
inline constexpr Ukuran UKURAN_KLIEN_AWAL{1280, 800};
inline constexpr Ukuran UKURAN_KLIEN_MINIMUM{360, 560};

// Logical pixels at `dpi`, rounded to the nearest physical pixel (halves up), as Windows
// scales its own metrics. A `dpi` of 0 (the DPI query failed) counts as DPI_BAKU.
int skala_dpi(int logis, unsigned dpi);
Ukuran skala_dpi(Ukuran logis, unsigned dpi);

// The window icon's edge: the system's large-icon metric, or 32 where it reports less than 1.
int ukuran_ikon_besar(int metrik);

// What the UI thread does for one fullscreen request. A request for the state the window
// already has changes nothing: entering twice must not save the fullscreen placement over
// the one to return to.
enum class LangkahLayarPenuh { tetap, masuk, keluar };
LangkahLayarPenuh langkah_layar_penuh(bool sedang_penuh, bool nyala);

}  // namespace pelanto
