#pragma once
// The tool window a second view (tampilan_kedua.h) lives in: borderless, shown without
// activation and never activated by a click or a touch, not in the taskbar or Alt+Tab,
// closed by nothing but its owner (no key, no WM_CLOSE), and shown whatever its owner does
// (Windows hides owned windows while their owner is minimised; a view in a hidden window
// draws nothing, WebView2Feedback #579). It carries its view's one timer
// and tells its keeper of its size and of changes of the monitors (a display or DPI
// change). What differs between the views (owner, place, cursor, background) is given.
// UI thread only.

#include <windows.h>

#include <functional>

#include "inti/tata_jendela.h"
#include "windows/aplikasi/pegangan_aplikasi.h"

namespace pelanto {

class JendelaAlat {
public:
    struct Bentuk {
        const wchar_t* nama_kelas = nullptr;  // one class per kind of window
        HWND pemilik = nullptr;               // owned windows go with their owner
        Persegi tempat;                       // screen pixels
        HCURSOR kursor = nullptr;
        HBRUSH latar = nullptr;
        // Above every window that is not topmost, the taskbar among them.
        bool teratas = false;
        // Takes no keys and no clicks, nor do the windows inside it (the web view's own):
        // WS_DISABLED, which disables its child windows with it, and no window that is
        // disabled is ever activated or given the focus.
        bool tanpa_masukan = false;
    };
    struct Kabar {
        std::function<void(const RECT& klien)> ukuran;  // its client area changed
        std::function<void()> monitor_berubah;          // a DPI or display change: look at the monitors again
        std::function<void()> waktu_habis;              // the armed timer fired
    };

    // Made and shown, without activation, at `bentuk.tempat`; hwnd() is null when it could
    // not be.
    JendelaAlat(HINSTANCE instans, const Bentuk& bentuk, Kabar kabar);
    JendelaAlat(const JendelaAlat&) = delete;
    JendelaAlat& operator=(const JendelaAlat&) = delete;
    ~JendelaAlat();

    HWND hwnd() const noexcept { return hwnd_.get(); }
    const Persegi& tempat() const noexcept { return tempat_; }
    // Covers `tempat`, without activation or a change of order.
    void pindah(Persegi tempat) noexcept;
    // A topmost window goes in front of the other topmost windows, without activation.
    void ke_depan() noexcept;
    // The timer fires once, `tunda_ms` from now, replacing one armed before; false when it
    // cannot be set.
    bool pasang_pewaktu(unsigned tunda_ms) noexcept;
    void batalkan_pewaktu() noexcept;

private:
    static LRESULT CALLBACK prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept;

    Kabar kabar_;
    Persegi tempat_;
    bool teratas_ = false;
    KelasJendela kelas_;
    PeganganJendela hwnd_;
};

}  // namespace pelanto
