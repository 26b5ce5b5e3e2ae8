#pragma once
// The customer's display window: borderless, covering one whole monitor, never activated
// (a click or a touch on it leaves the cashier's window active), not in the taskbar or
// Alt+Tab. It has no owner, so it stays shown while the cashier's window is minimised. It
// carries the display's one timer and tells its keeper of its size, DPI and display
// changes. UI thread only.

#include <windows.h>

#include <functional>

#include "inti/tata_jendela.h"
#include "windows/aplikasi/pegangan_aplikasi.h"

namespace pelanto {

class JendelaLayarPelanggan {
public:
    struct Kabar {
        std::function<void(const RECT& klien)> ukuran;  // its client area changed
        std::function<void()> monitor_berubah;          // a DPI or display change: look at the monitors again
        std::function<void()> waktu_habis;              // the armed timer fired
    };

    // Made and shown, without activation, at `tempat`; hwnd() is null when it could not be.
    JendelaLayarPelanggan(HINSTANCE instans, Persegi tempat, Kabar kabar);
    JendelaLayarPelanggan(const JendelaLayarPelanggan&) = delete;
    JendelaLayarPelanggan& operator=(const JendelaLayarPelanggan&) = delete;
    ~JendelaLayarPelanggan();

    HWND hwnd() const noexcept { return hwnd_.get(); }
    const Persegi& tempat() const noexcept { return tempat_; }
    // Covers `tempat` (the monitor's new rectangle), without activation or a change of order.
    void pindah(Persegi tempat) noexcept;
    // Once, `tunda_ms` from now, replacing one armed before.
    bool pasang_pewaktu(unsigned tunda_ms) noexcept;
    void batalkan_pewaktu() noexcept;

private:
    static LRESULT CALLBACK prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept;

    Kabar kabar_;
    Persegi tempat_;
    KelasJendela kelas_;
    PeganganJendela hwnd_;
};

}  // namespace pelanto
