#pragma once
// The clock of a policy that waits on a blocking-pool thread: what time it is, and a wait
// until a given time. The real one is the steady clock and a sleep; a test hands one whose
// time moves only when it is waited on.

#include <chrono>

namespace pelanto {

class JamTunggu {
public:
    using Waktu = std::chrono::steady_clock::time_point;
    virtual ~JamTunggu() = default;
    virtual Waktu sekarang() = 0;
    // Returns once `saat` has come (at once when it already has).
    virtual void tunggu_sampai(Waktu saat) = 0;
};

// The steady clock and this thread's sleep. Shared by every caller; holds no state.
JamTunggu& jam_nyata();

}  // namespace pelanto
