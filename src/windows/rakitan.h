#pragma once
// The application as both hosts build it: the run's bridge key, the Windows services, the
// worker and blocking pools, and the command bridge over the device commands' table. Built
// in this one place, so the headless host runs exactly the wiring that ships.

#include <memory>
#include <string>

#include "inti/catatan.h"
#include "inti/jembatan.h"
#include "inti/kolam_blokir.h"
#include "inti/kolam_kerja.h"
#include "inti/konfigurasi.h"
#include "inti/layanan.h"
#include "perangkat/cetak_html_os.h"
#include "perangkat/jendela_os.h"
#include "perangkat/layar_pelanggan_os.h"
#include "perangkat/penyimpanan_os.h"
#include "perangkat/printer_os.h"

namespace pelanto {

class Rakitan {
public:
    // Threads of the worker pool: one task per command request runs on them.
    static constexpr unsigned JUMLAH_PEKERJA = 4;

    // Everything but the main window. nullptr when the bridge key cannot be drawn (the
    // system's random number generator failed), the one failure that is not an exception.
    // `tulis_galat` takes the bridge's lines for the standard error stream. `catatan`, the
    // support log, outlives the result.
    static std::unique_ptr<Rakitan> buat(const Konfigurasi& konfigurasi, PenulisGalat tulis_galat,
                                         Catatan& catatan);

    Rakitan(const Rakitan&) = delete;
    Rakitan& operator=(const Rakitan&) = delete;
    // Ends the waits for a drawer (they would hold the blocking pool up to their limit), then
    // the bridge, then the pools (which finish what they hold), then the services.
    ~Rakitan();

    // The main window, or the headless host's stand-in for it, once it exists; before the
    // first request, on the UI thread. The window must outlive this object: until the pools
    // have finished, a command may still reach it.
    void pasang_jendela_utama(JendelaOS& jendela) { layanan_.jendela_utama = &jendela; }
    // The window's print view for HTML, under the same rule: before the first request, on
    // the UI thread, and outliving this object. A host without one answers HTML prints with
    // the command's fixed message once their arguments are checked.
    void pasang_cetak_html(CetakHtmlOS& cetak) { layanan_.cetak_html = &cetak; }
    // The customer's display, under the same rule; a host without one answers its messages
    // with the command's fixed message once they are checked.
    void pasang_layar_pelanggan(LayarPelangganOS& layar) { layanan_.layar_pelanggan = &layar; }
    // Where each HTML receipt's stage marks go, under the same rule; unset, they are not made.
    void pasang_tanda_cetak(Catatan& tanda) { layanan_.tanda_cetak = &tanda; }

    const std::string& kunci() const { return jembatan_.kunci(); }
    Jembatan& jembatan() { return jembatan_; }
    PenyimpananOS& penyimpanan() { return *penyimpanan_; }
    // The support log; any thread.
    Catatan& catatan() { return catatan_; }

private:
    Rakitan(const Konfigurasi& konfigurasi, std::string kunci, PenulisGalat tulis_galat, Catatan& catatan);

    // In the order of building; each member uses only those above it.
    Catatan& catatan_;
    std::unique_ptr<PenyimpananOS> penyimpanan_;
    std::unique_ptr<PrinterOS> printer_;
    KolamBlokir kolam_blokir_;
    Layanan layanan_;
    KolamKerja kolam_kerja_;
    Jembatan jembatan_;
};

}  // namespace pelanto
