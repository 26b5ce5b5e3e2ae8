#pragma once
// Which way the print view draws a receipt, for the rest of this start. First through the
// DevTools Protocol (the layout width set by Emulation, the drawing by
// Page.captureScreenshot). A PC whose managed policy turns developer tools off may refuse the
// host's DevTools calls: when the first DevTools call of a print is refused so, the print is
// drawn again the other way (the layout width from the controller's bounds and rasterization
// scale, the height by a script, the drawing by CapturePreview), and so is every later print
// of this start. Any other failure (a browser dying mid-call, a DevTools call failing later in
// a print because the receipt's own script broke measuring) is that print's failure, not a
// refusal: the next print tries DevTools again.
//
// The other way has no capture of its own size: what CapturePreview gives is the view as it
// was last drawn. It is asked for only once the fonts are ready and two animation frames have
// passed since the view took the drawing's size, and a picture of any other size than the
// one asked for (a frame drawn before the resize) is refused rather than printed cut or
// stretched.

#include <cstdint>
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
    // A DevTools call of a print failed; `pertama`: it was that print's first; `ditolak`: it
    // failed with the refusal the policy gives (E_ACCESSDENIED), not otherwise.
    SaatDevtoolsGagal devtools_gagal(bool pertama, bool ditolak) noexcept;
    // The log line for the way chosen, once: after the first change of way; nothing before
    // and nothing again.
    std::optional<std::string> peristiwa_baru();

private:
    JalanGambar jalan_ = JalanGambar::devtools;
    bool dicatat_ = false;
};

// Whether a CapturePreview picture of `lebar` × `tinggi` device px is the drawing asked for,
// `lebar_diminta` × `tinggi_diminta` (the view's size as it was set for it).
bool pratinjau_sesuai(std::uint32_t lebar, std::uint32_t tinggi, std::uint32_t lebar_diminta,
                      std::uint32_t tinggi_diminta) noexcept;

// The log line that says the print view now draws by CapturePreview.
std::string peristiwa_gambar_pratinjau();

}  // namespace pelanto
