#pragma once
// Where one HTML receipt's time goes, by the program's own clock: a mark as each stage ends,
// written as one line per print when the host asks for them (a debug switch). The marks come
// from the threads the print passes through one after another (the page's command, the
// window, the blocking pool), each hand-over ordering them, never from two at once.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pelanto {

enum class TahapTanda : std::uint8_t {
    dipanggil,  // the command arrived from the page
    mulai,      // the print view took the print (the printer looked up, those before it done)
    siapkan,    // the view's set-up calls answered; the document handed over
    muat,       // the document's navigation completed
    ukur,       // measured, its fonts and images awaited
    gambar,     // the capture's answer arrived (drawing and its transfer to the program)
    alih,       // the image taken out of the answer
    urai,       // decoded to grey
    raster,     // black and white, and the printer's raster
    spooler,    // handed to the spooler or the network printer
    jawab,      // the page answered
};
inline constexpr std::size_t JUMLAH_TAHAP_TANDA = static_cast<std::size_t>(TahapTanda::jawab) + 1;

class TandaCetak {
public:
    using Jam = std::chrono::steady_clock;

    void tandai(TahapTanda tahap) noexcept { tandai(tahap, Jam::now()); }
    void tandai(TahapTanda tahap, Jam::time_point saat) noexcept;
    // The part of measuring the page spent waiting for its fonts and images, as it measured it.
    void tunggu_ms(double ms) noexcept;
    // "tanda cetak: <stage>=<ms> ..." for each stage marked, from the mark before it; the
    // wait for fonts and images as `tunggu`, taken out of `ukur`; `jumlah` first to last.
    std::string baris() const;

private:
    std::array<std::optional<Jam::time_point>, JUMLAH_TAHAP_TANDA> saat_{};
    std::optional<double> tunggu_ms_;
};

}  // namespace pelanto
