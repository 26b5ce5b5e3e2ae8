#pragma once
// The web engine's side of printing HTML: a document drawn into a picture for a receipt
// printer, or printed through a Windows printer's own driver. Only the window host has one
// (a print view of its own, never the cashier's page). The core checks the options, resolves
// the printer, turns the picture into printer bytes and hands them to the delivery paths,
// and chooses every message the cashier sees; this side only says how the drawing or the
// driver's print ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inti/tanda_cetak.h"
#include "inti/ukuran_gambar_cetak.h"

namespace pelanto {

// A drawing in 8-bit grey, rows top to bottom, `lebar` dots each: 0 is black, 255 white
// (transparency already laid over white).
struct GambarAbu {
    std::uint32_t lebar = 0;
    std::uint32_t tinggi = 0;
    std::vector<std::uint8_t> titik;  // lebar × tinggi
};

struct PermintaanGambar {
    std::string html;  // the receipt's whole document, UTF-8
    // The printable width in dots. The document is laid out at this width in CSS px
    // (lebar_titik / TITIK_PER_PX) and drawn at TITIK_PER_PX dots per CSS px, so CSS mm,
    // pt and px keep their sizes on paper; a document laid out wider is drawn scaled down
    // to fit this width, never cut. The drawing is exactly this many dots wide.
    std::uint32_t lebar_titik = 0;
    // A document taller than this many dots once drawn is not drawn at all.
    std::uint32_t tinggi_maks_titik = 0;
    // Where this print's stage marks go; none when they are not asked for.
    std::shared_ptr<TandaCetak> tanda;
};

enum class AkhirGambar {
    tergambar,       // `gambar` holds the drawing
    terlalu_panjang, // taller than tinggi_maks_titik; nothing was drawn
    tampilan_mati,   // the print view's process ended while drawing; the next print makes a new view
    gagal,           // anything else: no view could be made, no drawing within the bound
};

struct HasilGambar {
    AkhirGambar akhir = AkhirGambar::gagal;
    GambarAbu gambar;  // meaningful only when `akhir` is tergambar
};

enum class KertasDriver { a4, a5, letter };

struct PermintaanDriver {
    std::string html;          // the document, UTF-8
    std::u16string printer;    // the Windows printer's name, as the spooler lists it
    KertasDriver kertas = KertasDriver::a4;
    std::uint32_t salinan = 1;  // 1–99
    bool lanskap = false;
    double margin_mm = 10.0;    // every edge; 0–50
};

enum class AkhirDriver {
    tercetak,                 // the web engine reported the print succeeded
    printer_tidak_tersedia,   // the web engine reported the printer unavailable
    tidak_didukung,           // this WebView2 Runtime cannot print silently (no ICoreWebView2_16 or its settings)
    tampilan_mati,            // the print view's process ended while printing
    gagal,                    // any other failure or status
};

class CetakHtmlOS {
public:
    virtual ~CetakHtmlOS() = default;

    // Both calls come from any thread and return at once. The work is served one request at
    // a time, first come first served, and `selesai` is called exactly once with the outcome,
    // on the window's thread, never inside the call itself. A host that can take no more
    // requests (its loop has ended) drops `selesai` uncalled: whatever it owns is released,
    // and its owner must take that as a failure.
    virtual void gambar(PermintaanGambar permintaan, std::function<void(HasilGambar)> selesai) = 0;
    virtual void cetak_driver(PermintaanDriver permintaan, std::function<void(AkhirDriver)> selesai) = 0;
};

}  // namespace pelanto
