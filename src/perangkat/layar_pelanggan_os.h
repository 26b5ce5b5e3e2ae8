#pragma once
// The customer's display, as the command that feeds it sees it.

#include <functional>
#include <string>

namespace pelanto {

class LayarPelangganOS {
public:
    virtual ~LayarPelangganOS() = default;

    // From any thread, without waiting: hands one message (a JSON text) to the display, in
    // the order of the calls. `selesai(true)` once it was posted to a display page or kept
    // for the display page loading now, `selesai(false)` when there is no display; called
    // once, on another thread, maybe before this returns. False, and `selesai` never
    // called, when the display can take no more messages (the program is closing).
    virtual bool kirim(std::string json, std::function<void(bool diterima)> selesai) = 0;
};

}  // namespace pelanto
