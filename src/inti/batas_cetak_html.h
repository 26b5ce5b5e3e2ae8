#pragma once
// The time policy of the window's print view: how long each step of a print may take, and
// what its end does when the time is up. Every print ends within the sum of its steps'
// bounds; the window only forwards its one timer.

#include <cstdint>

namespace pelanto {

enum class TahapCetak {
    kosong,       // no print held
    bangun,       // the print view is being made
    muat,         // the document, its fonts and its images are loading
    ukur,         // the document is measured, once loaded or out of time
    gambar,       // the drawing is being made
    cetak,        // the driver prints
    tunda_gagal,  // a step failed: waiting briefly for the crash report that would explain it
};

// The receipt's document, fonts and images get this long in all; then what is there is drawn.
inline constexpr std::uint64_t BATAS_MUAT_MS = 10000;

// The bound of a step, in ms, from its start. `lewat_muat_ms`: how long the document has been
// loading when measuring starts (measuring waits only for what is left of BATAS_MUAT_MS).
std::uint64_t batas_tahap(TahapCetak tahap, std::uint64_t lewat_muat_ms = 0);

// What is left of BATAS_MUAT_MS after `lewat_ms`.
std::uint64_t sisa_muat_ms(std::uint64_t lewat_ms);

enum class SaatHabis {
    abaikan,      // nothing is held
    ukur,         // loading took its whole bound: measure and draw what is there
    gagal,        // the print fails and the view is not trusted with the next one
};

SaatHabis saat_waktu_habis(TahapCetak tahap);

}  // namespace pelanto
