#pragma once
// What the print view is made of, one registration per file as the main view's are (see
// pemasangan_web.h), each keeping the call that undoes it in the view's `DaftarAcara`:
//   pengaturan_cetak.cpp   the settings: no web messages, host objects, dev tools, context
//                          menu or script dialogs; the receipt's own scripts run
//   permintaan_cetak.cpp   the receipt's document served on its private origin; every other
//                          request judged: GETs of images, fonts and style sheets from
//                          data:, blob: and the service over https only
//   navigasi_cetak.cpp     the document the view asked for only; no new windows
//   penolakan_cetak.cpp    downloads, script dialogs, permission requests: all refused
//   laporan_cetak.cpp      a document began to show or finished loading, its process failed
// tampilan_cetak.cpp builds the controller and hands the core web view to these. The print
// view never gets the bridge, the page object or the main view's scripts. UI thread; nothing
// here blocks or opens a dialog.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "inti/konfigurasi.h"
#include "windows/aplikasi/pemasangan_web.h"

namespace pelanto {

HRESULT pasang_pengaturan_cetak(const PenunjukCom<ICoreWebView2>& web);

// The document to serve for an address on the private origin; null: none (404).
using DokumenDilayani = std::function<std::shared_ptr<const std::string>(const std::string& uri)>;

// Requests for the private origin are answered by the view: a document `dokumen` gives, with
// the headers of inti/sumber_cetak.h, or 404. Requests the print view's policy refuses are
// answered 403 by the view itself and never reach the network; the rest go out as usual.
HRESULT pasang_permintaan_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                                const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                                const Konfigurasi& konfigurasi, DokumenDilayani dokumen);

// `dokumen_boleh(uri, id)` says whether a top-level navigation (WebView2's navigation id
// `id`) is the one the view itself asked for; every other is cancelled. New windows open
// nothing.
HRESULT pasang_navigasi_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                              std::function<bool(const std::string& uri, std::uint64_t id)> dokumen_boleh);

// Downloads cancelled (where the runtime has them, ICoreWebView2_4), script dialogs
// dismissed (alert returns, confirm is false, prompt null), permissions denied.
HRESULT pasang_penolakan_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web);

// By WebView2's navigation id: `tampil(id)`, the document of that navigation began to show
// (ContentLoading); `termuat(id, berhasil)`, that navigation completed (NavigationCompleted,
// also raised, unsuccessful, for one cancelled or replaced). `mati()`: the view's render
// process or its browser process is gone or hangs. All called inside the callback.
HRESULT pasang_laporan_cetak(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                             std::function<void(std::uint64_t id)> tampil,
                             std::function<void(std::uint64_t id, bool berhasil)> termuat, std::function<void()> mati);

}  // namespace pelanto
