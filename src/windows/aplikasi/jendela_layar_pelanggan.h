#pragma once
// The customer's display window: a tool window (jendela_alat.h) covering one whole monitor.
// It has no owner, so it stays shown while the cashier's window is minimised; it is
// topmost (over the taskbar of its monitor) and takes no input. Its timer is
// the display's one timer. UI thread only.

#include <windows.h>

#include "inti/tata_jendela.h"
#include "windows/aplikasi/jendela_alat.h"

namespace pelanto {

class JendelaLayarPelanggan : public JendelaAlat {
public:
    // Made and shown, without activation, at `tempat`; hwnd() is null when it could not be.
    JendelaLayarPelanggan(HINSTANCE instans, Persegi tempat, Kabar kabar);
};

}  // namespace pelanto
