#pragma once
// The operating-system services that the commands are handed. The Windows build hands the
// real ones; the native tests hand fakes.

namespace pelanto {

class Catatan;
class KolamBlokir;
class PenyimpananOS;
class PrinterOS;
class JendelaOS;
class CetakHtmlOS;
class LayarPelangganOS;
class JalurPengikut;

struct Layanan {
    PenyimpananOS* penyimpanan = nullptr;
    PrinterOS* printer = nullptr;
    KolamBlokir* kolam_blokir = nullptr;
    JendelaOS* jendela_utama = nullptr;  // the main window, once it exists
    Catatan* catatan = nullptr;          // the support log; none: nothing is logged
    CetakHtmlOS* cetak_html = nullptr;   // the window's print view; none in a host without a web view
    JalurPengikut* pengikut = nullptr;   // the follower of printed jobs; none: the process's own
    LayarPelangganOS* layar_pelanggan = nullptr;  // the customer's display; none in a host without one
    // Each HTML receipt's stage marks, a line a print (inti/tanda_cetak.h); none: not marked.
    Catatan* tanda_cetak = nullptr;
};

}  // namespace pelanto
