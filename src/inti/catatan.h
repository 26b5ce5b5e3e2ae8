#pragma once
// The support log as the rest of the program sees it: one event per call, from any thread.
// A call never waits for file work and never fails its caller; a log that cannot be written
// loses the event, nothing more. The text is the event alone, on one line and without a time
// stamp: the log adds the time. It never carries a stored value, print data or the bridge key.

#include <chrono>
#include <string_view>

namespace pelanto {

class Catatan {
public:
    virtual ~Catatan() = default;
    virtual void catat(std::string_view peristiwa) noexcept = 0;
    // Waits at most `batas` until every event logged before the call is in the file (or lost);
    // true when nothing is left waiting. For the moment before the process ends, never for a
    // thread that must not wait.
    virtual bool tuntaskan(std::chrono::milliseconds batas) noexcept {
        static_cast<void>(batas);
        return true;
    }
};

// A log that keeps nothing, for a host or a test without a support log.
class CatatanKosong final : public Catatan {
public:
    void catat(std::string_view) noexcept override {}
};

}  // namespace pelanto
