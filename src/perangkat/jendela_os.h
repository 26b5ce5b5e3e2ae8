#pragma once
// The main window, as the fullscreen command sees it.

#include <cstdint>

namespace pelanto {

// The execution-state request that goes with a fullscreen change: ES_CONTINUOUS, plus
// ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED while fullscreen is on.
constexpr std::uint32_t nilai_status_eksekusi(bool nyala) { return 0x80000000u + 3u * (nyala ? 1u : 0u); }

class JendelaOS {
public:
    virtual ~JendelaOS() = default;

    // Asks for fullscreen on or off, from any thread, without waiting for the change. True
    // when the window accepted the request: it then changes its state on the UI thread and,
    // right after, makes the execution-state request there. An execution-state request
    // belongs to the thread that makes it, and worker threads differ from call to call, so
    // only the UI thread can withdraw what an earlier call asked for. False when the window
    // can take no more requests (its event loop has ended).
    virtual bool minta_layar_penuh(bool nyala) = 0;
};

}  // namespace pelanto
