#pragma once
// How often the web view may be recovered after one of its processes failed: a web view that
// keeps failing is given up on rather than restarted for ever.

#include <cstdint>
#include <deque>

namespace pelanto {

class BatasPemulihan {
public:
    // The third failure within one minute is one too many.
    static constexpr std::size_t BATAS_GAGAL = 3;
    static constexpr std::uint64_t RENTANG_MS = 60'000;

    // Counts a failure at `sekarang_ms` (a steady clock in milliseconds, never going back).
    // True: recover from it; false: give up, as this failure makes BATAS_GAGAL within
    // RENTANG_MS.
    bool boleh_pulih(std::uint64_t sekarang_ms);

private:
    std::deque<std::uint64_t> waktu_;  // the failures still within the span, oldest first
};

}  // namespace pelanto
