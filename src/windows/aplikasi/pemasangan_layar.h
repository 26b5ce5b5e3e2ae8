#pragma once
// What the customer's display view is made of beyond what it shares with the main view
// (its settings, pengaturan_web.cpp; its lockdown, kunci_tampilan.cpp; new windows opening
// nothing, tanpa_jendela_baru.cpp) and with the print view (downloads, dialogs and
// permissions refused, penolakan_cetak.cpp):
//   navigasi_layar.cpp   the display's navigation rule (navigasi_layar.h); nothing launched
//   laporan_layar.cpp    a document began, finished loading; a process failed
// It gets no bridge, no page object, no document-start script and no handler of the page's
// web messages: what the display page sends goes nowhere. UI thread; nothing here blocks
// or opens a dialog.

#include <functional>

#include "inti/konfigurasi.h"
#include "windows/aplikasi/pemasangan_web.h"

namespace pelanto {

// An allowed top-level navigation calls `mulai()` before it goes on; every other is
// cancelled and dropped. New windows open nothing.
HRESULT pasang_navigasi_layar(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, const Konfigurasi& konfigurasi,
                              std::function<void()> mulai);

// How a process of the display view failed, as its keeper recovers from it.
enum class KegagalanLayar {
    halaman,   // its renderer is gone or hangs: the view itself can be reloaded or rebuilt
    peramban,  // the browser is gone: a new view needs the cashier's new environment
};

// `termuat(berhasil)`: the top-level document finished loading (or failed to). `gagal(jenis)`:
// a process of the view failed; called inside the callback. Other processes WebView2 starts
// again by itself.
HRESULT pasang_laporan_layar(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                             std::function<void(bool berhasil)> termuat, std::function<void(KegagalanLayar)> gagal);

}  // namespace pelanto
