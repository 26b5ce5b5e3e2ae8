#pragma once
// The cashier page's latest message for the customer's display, and when it is handed to
// the display page: at once while a display page is loaded, and again every time one
// finishes loading (a first load, a reload, a recovery after a crash, a monitor that came),
// so the customer never sees an empty screen while the cashier has an order. And whether the
// display is wanted at all: only once the cashier page has sent a message in this start (a
// PC whose second monitor is a kitchen screen is never covered by a page the web app does
// not use), until it sends null, which closes the display and forgets the latest message.
// One owner thread (the UI thread); no OS.

#include <optional>
#include <string>
#include <string_view>

namespace pelanto {

class PesanLayarPelanggan {
public:
    struct Langkah {
        bool kirim_sekarang = false;  // post the message to the display page now
        bool jawaban = false;         // what the page's call resolves with, once posted
    };

    // The cashier page's message (a JSON text, one value) is about to be handled: true when
    // it wants the display and none was wanted, so that the keeper looks at the monitors
    // first and a display opened for it keeps it for its load. Null wants none.
    bool minta(std::string_view json);
    // The cashier page's message (a JSON text), now the latest. With no display it is only
    // kept, and the call answers false; with a display whose page is still loading it is
    // kept for the load and the call answers true; with a loaded page it goes now. Null is
    // no message: the latest is forgotten, the display is no longer wanted (the keeper
    // closes it), and the call answers true.
    Langkah pesan_baru(std::string json);

    // The display window and its view came; it has no page yet.
    void layar_ada();
    // The display went (no monitor is left for it, the program is closing). A view rebuilt
    // in the same window is no going: its page goes and comes as any reload.
    void layar_hilang();
    // The display page is going (a navigation began, its process failed): nothing is posted
    // until the next load.
    void halaman_pergi();
    // The display page finished loading: the latest message, when there is one, to post.
    std::optional<std::string> halaman_dimuat();

    bool ada_layar() const { return ada_layar_; }
    bool diminta() const { return diminta_; }
    const std::optional<std::string>& terakhir() const { return terakhir_; }

private:
    std::optional<std::string> terakhir_;
    bool ada_layar_ = false;
    bool halaman_siap_ = false;
    bool diminta_ = false;
};

// The JSON text is null (white space around it aside).
bool pesan_layar_kosong(std::string_view json);

}  // namespace pelanto
