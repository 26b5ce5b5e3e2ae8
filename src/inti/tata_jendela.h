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

// A rectangle in physical screen pixels, right and bottom exclusive.
struct Persegi {
    int kiri = 0;
    int atas = 0;
    int kanan = 0;
    int bawah = 0;
    int lebar() const { return kanan - kiri; }
    int tinggi() const { return bawah - atas; }
    friend bool operator==(const Persegi&, const Persegi&) = default;
};

// Where the main window first goes on a monitor whose work area (the monitor less the
// taskbar) is `area_kerja`. `usulan` is where Windows placed it, at the size `ukuran` that
// gives the wanted client area; `minimum` is the smallest window size. The size is kept where
// it fits; each side that does not fit shrinks to the work area, but never below `minimum`.
// The window is then moved, as little as possible, to lie wholly on the work area; one still
// larger than the area keeps its top-left corner on it, so the title bar stays reachable.
Persegi tempatkan_jendela(Persegi usulan, Ukuran ukuran, Ukuran minimum, Persegi area_kerja);

// What the UI thread does for one fullscreen request. A request for the state the window
// already has changes nothing: entering twice must not save the fullscreen placement over
// the one to return to.
enum class LangkahLayarPenuh { tetap, masuk, keluar };
LangkahLayarPenuh langkah_layar_penuh(bool sedang_penuh, bool nyala);

}  // namespace pelanto
