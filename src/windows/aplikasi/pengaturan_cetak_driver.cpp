/*
 * Turns a print request into WebView2 print settings in two phases, which decide how a failure is
 * reported. First it asks the runtime for the interfaces the print needs, and a gap there ends as
 * tidak_didukung. Then it fills in the settings, and a refusal there ends as gagal. Only full
 * success hands the view and the settings to the caller.
 */
#include "windows/aplikasi/pengaturan_cetak_driver.h"

#include <string>

namespace pelanto {
namespace {

// WebView2 takes page sizes and margins in inches, so millimetres are divided by this: A5 becomes
// 148 / 25.4 = 5.83 by 210 / 25.4 = 8.27.
constexpr double MM_PER_INCI = 25.4;

struct UkuranKertas {
    double lebar_inci, tinggi_inci;
};

UkuranKertas ukuran(KertasDriver kertas) noexcept {
    switch (kertas) {
        case KertasDriver::a5:
            return {148.0 / MM_PER_INCI, 210.0 / MM_PER_INCI};
        case KertasDriver::letter:
            return {8.5, 11.0};
        case KertasDriver::a4:
        // A value outside the listed papers falls back to A4.
        default:
            return {210.0 / MM_PER_INCI, 297.0 / MM_PER_INCI};
    }
}

}  // namespace

HasilPengaturanDriver siapkan_cetak_driver(const PenunjukCom<ICoreWebView2>& web,
                                           const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                                           const PermintaanDriver& permintaan) noexcept {
    HasilPengaturanDriver h;
    h.akhir = AkhirDriver::tidak_didukung;
    if (!web || !lingkungan) {
        h.akhir = AkhirDriver::gagal;
        return h;
    }
    PenunjukCom<ICoreWebView2_16> web16;
    if (FAILED(web->QueryInterface(IID_ICoreWebView2_16, reinterpret_cast<void**>(web16.put()))) || !web16) return h;
    PenunjukCom<ICoreWebView2Environment6> env6;
    if (FAILED(lingkungan->QueryInterface(IID_ICoreWebView2Environment6, reinterpret_cast<void**>(env6.put()))) ||
        !env6)
        return h;
    PenunjukCom<ICoreWebView2PrintSettings> p;
    if (FAILED(env6->CreatePrintSettings(p.put())) || !p) return h;
    // Another interface of the same settings object: what is set through p2 also holds for p, the
    // one handed on.
    PenunjukCom<ICoreWebView2PrintSettings2> p2;
    if (FAILED(p->QueryInterface(IID_ICoreWebView2PrintSettings2, reinterpret_cast<void**>(p2.put()))) || !p2) return h;

    h.akhir = AkhirDriver::gagal;
    const UkuranKertas k = ukuran(permintaan.kertas);
    const double margin = permintaan.margin_mm / MM_PER_INCI;
    const std::wstring printer(permintaan.printer.begin(), permintaan.printer.end());
    // The chain stops at the first refusal; the half-filled object is then released on return and
    // never reaches the caller.
    const bool baik =
        SUCCEEDED(p2->put_PrinterName(printer.c_str())) && SUCCEEDED(p2->put_Copies(static_cast<INT32>(permintaan.salinan))) &&
        SUCCEEDED(p2->put_MediaSize(COREWEBVIEW2_PRINT_MEDIA_SIZE_CUSTOM)) && SUCCEEDED(p->put_PageWidth(k.lebar_inci)) &&
        SUCCEEDED(p->put_PageHeight(k.tinggi_inci)) &&
        SUCCEEDED(p->put_Orientation(permintaan.lanskap ? COREWEBVIEW2_PRINT_ORIENTATION_LANDSCAPE
                                                        : COREWEBVIEW2_PRINT_ORIENTATION_PORTRAIT)) &&
        SUCCEEDED(p->put_MarginTop(margin)) && SUCCEEDED(p->put_MarginBottom(margin)) &&
        SUCCEEDED(p->put_MarginLeft(margin)) && SUCCEEDED(p->put_MarginRight(margin)) &&
        SUCCEEDED(p->put_ShouldPrintBackgrounds(TRUE)) && SUCCEEDED(p->put_ShouldPrintHeaderAndFooter(FALSE));
    if (!baik) return h;
    h.siap = true;
    h.isi.web = std::move(web16);
    h.isi.pengaturan = std::move(p);
    return h;
}

}  // namespace pelanto
