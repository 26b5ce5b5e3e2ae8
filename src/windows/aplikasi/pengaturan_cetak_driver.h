#pragma once
// A driver print's settings, made from the print request before the document is loaded, so
// that a runtime that cannot print silently is known before anything is drawn.

#include "perangkat/cetak_html_os.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

struct PengaturanCetakDriver {
    PenunjukCom<ICoreWebView2_16> web;               // the view that prints
    PenunjukCom<ICoreWebView2PrintSettings> pengaturan;
};

// Ready settings, or the end the print takes without them: tidak_didukung for a runtime
// without ICoreWebView2_16, ICoreWebView2Environment6 or ICoreWebView2PrintSettings2, gagal
// when a setting is refused. Paper sizes are the portrait sizes; landscape turns them.
struct HasilPengaturanDriver {
    bool siap = false;
    AkhirDriver akhir = AkhirDriver::gagal;  // when not ready
    PengaturanCetakDriver isi;
};

HasilPengaturanDriver siapkan_cetak_driver(const PenunjukCom<ICoreWebView2>& web,
                                           const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                                           const PermintaanDriver& permintaan) noexcept;

}  // namespace pelanto
