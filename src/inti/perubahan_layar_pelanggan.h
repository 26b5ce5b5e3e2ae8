#pragma once
// What one look at the monitors does to the customer's display: open it on a monitor that
// came, refit it to a monitor whose rectangle changed (a resolution or DPI change, a
// monitor moved in the arrangement, the cashier's window taken onto its monitor), close it
// when no monitor is left for it, or nothing at all, so that a look that finds everything
// as it was never touches the window. The cashier's window is never part of the answer: it
// stays whole where it is whatever the display does. And what the latest-message rule
// (pesan_layar_pelanggan.h) hears once the keeper has done it.

#include <optional>
#include <span>

#include "inti/pesan_layar_pelanggan.h"
#include "inti/tata_jendela.h"

namespace pelanto {

enum class LangkahLayar {
    tetap,      // nothing changes
    buka,       // the display opens at `tempat`, its page loading
    sesuaikan,  // the open display covers `tempat` now; its page stays as it is
    tutup,      // the display closes
};

struct PerubahanLayar {
    LangkahLayar langkah = LangkahLayar::tetap;
    Persegi tempat{};  // for buka and sesuaikan
    friend bool operator==(const PerubahanLayar&, const PerubahanLayar&) = default;
};

// `layar` is the display window's rectangle as the OS reports it now (none: no display).
// It is the window's own, not the one last asked for, so a window moved or resized by
// anything but the keeper (Windows repositions windows when a monitor's resolution or
// arrangement changes) is refitted too; an empty rectangle stands for one the OS could not
// report and is refitted. Rectangles are physical pixels: a DPI change alone leaves the
// monitor's rectangle and the window as they were (the web view follows the new scale by
// itself), and nothing is done. The monitor it goes to is tempat_layar_pelanggan's choice.
// A display not `diminta` (the cashier page has not asked for one, or asked for none:
// PesanLayarPelanggan::diminta) is never opened, and an open one closes.
PerubahanLayar perubahan_layar_pelanggan(std::optional<Persegi> layar, std::span<const Persegi> monitor,
                                         Persegi monitor_kasir, bool diminta);

// The keeper has done `langkah`: an opened display's page is loading and gets the latest
// message at its load; a closed display takes messages only to keep them (the page's call
// answers false) and posts nothing, not even on a late report of its page loading. A
// refit reloads nothing: the page keeps what it shows and takes messages as before.
void sesudah_perubahan_layar(PesanLayarPelanggan& pesan, LangkahLayar langkah);

}  // namespace pelanto
