#pragma once
// Which way the print view draws a receipt, for the rest of this start. First through the
// DevTools Protocol (the layout width set by Emulation, the drawing by
// Page.captureScreenshot). A PC whose managed policy turns developer tools off may refuse the
// host's DevTools calls: when the first DevTools call of a print fails, the print is drawn
// again the other way (the layout width from the controller's bounds and rasterization scale,
// the height by a script, the drawing by CapturePreview), and so is every later print of this
// start. A DevTools call failing later in a print (the receipt's own script broke measuring)
// is that print's failure, not a refusal.

#include <optional>
#include <string>

namespace pelanto {

enum class JalanGambar { devtools, pratinjau };

enum class SaatDevtoolsGagal {
    gagal,           // this print fails
    coba_pratinjau,  // this print starts again the other way
};

class CaraGambarCetak {
public:
    JalanGambar jalan() const noexcept { return jalan_; }
    // A DevTools call of a print failed; `pertama`: it was that print's first.
    SaatDevtoolsGagal devtools_gagal(bool pertama) noexcept;
    // The log line for the way chosen, once: after the first change of way; nothing before
    // and nothing again.
    std::optional<std::string> peristiwa_baru();

private:
    JalanGambar jalan_ = JalanGambar::devtools;
    bool dicatat_ = false;
};

// The log line that says the print view now draws by CapturePreview.
std::string peristiwa_gambar_pratinjau();

}  // namespace pelanto
