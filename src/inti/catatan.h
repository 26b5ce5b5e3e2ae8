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
    // The last call before the process ends: waits as `tuntaskan` does and, when everything
    // was written in time, ends the log's own thread, so that none of it is running when the
    // process ends (ending a process stops its threads wherever they are, inside a lock of the
    // C runtime too, which the end of the process may then wait for). Later events are lost.
    // False when events were still waiting; the thread is then left as it is.
    virtual bool hentikan(std::chrono::milliseconds batas) noexcept { return tuntaskan(batas); }
};

// A log that keeps nothing, for a host or a test without a support log.
class CatatanKosong final : public Catatan {
public:
    void catat(std::string_view) noexcept override {}
};

}  // namespace pelanto
