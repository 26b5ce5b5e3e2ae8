#pragma once
// What the main window's web view is made of, one registration per file, each keeping the
// call that undoes it in the web view's `DaftarAcara`:
//   pengaturan_web.cpp     the settings (web messages, host objects, dev tools, user agent)
//   kunci_tampilan.cpp     the lockdown: browser keys, zoom, autofill..., the context menu
//   muat_ulang_web.cpp     F5 and Ctrl+R reload the page (the controller's key event)
//   sumber_lokal_web.cpp   the local content, answered from the asset map
//   navigasi_web.cpp       the navigation policy and the refusal of new windows
//   sambungan_web.cpp      a failed navigation to the service: the connection page, not an error page
//   jembatan_web.cpp       the page's messages to the command bridge
//   laporan_web.cpp        new documents, failed processes, the browser's exit
//   skrip_web.cpp          the document-start scripts
// and two pieces both web views share: tanpa_jendela_baru.cpp (new windows open nothing) and
// uri_permintaan.cpp (a request's address).
// tampilan_web.cpp builds the environment and the controller and hands the core web view to
// these. Every one runs on the UI thread; none blocks or opens a dialog inside a WebView2
// callback: such work goes through `nanti`. An HRESULT failure means nothing of that
// registration is left behind but what `acara` already undoes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inti/catatan.h"
#include "inti/jembatan.h"
#include "inti/konfigurasi.h"
#include "inti/pengawas_tampilan.h"
#include "windows/aplikasi/daftar_acara.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

// Runs the work on the UI thread after the current callback has returned; false when the
// window takes no more work.
using NantiUi = std::function<bool(std::function<void()>)>;

// Registers an event handler and keeps the call that removes it.
template <class O, class H>
HRESULT daftarkan(DaftarAcara& acara, const PenunjukCom<O>& objek,
                  HRESULT (STDMETHODCALLTYPE O::*tambah)(H*, EventRegistrationToken*),
                  HRESULT (STDMETHODCALLTYPE O::*hapus)(EventRegistrationToken), const PenunjukCom<H>& penangan) {
    EventRegistrationToken token{};
    const HRESULT hr = (objek.get()->*tambah)(penangan.get(), &token);
    if (FAILED(hr)) return hr;
    acara.tambah([objek, hapus, token] { static_cast<void>((objek.get()->*hapus)(token)); });
    return S_OK;
}

// Web messages on, host objects off, dev tools off in a release build, and the user agent.
HRESULT pasang_pengaturan_web(const PenunjukCom<ICoreWebView2>& web, const std::string& agen_pengguna);

// Requests for the local host are answered from the compiled-in asset map, never the network.
HRESULT pasang_sumber_lokal_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web,
                                const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                                const Konfigurasi& konfigurasi);

// Every top-level navigation is decided by the navigation policy; an address it hands on is
// launched outside through `nanti`; a refusal goes to the support log.
// Requests for new windows open nothing.
HRESULT pasang_navigasi_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, const Konfigurasi& konfigurasi,
                            NantiUi nanti, Catatan& catatan);

// The built-in error page off; a top-level navigation to the service that cannot reach it,
// or whose certificate is refused, opens the connection page through `nanti`, with the
// address to return to; the way there and back goes to the support log. Certificate errors
// are cancelled, never proceeded past.
HRESULT pasang_sambungan_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, const Konfigurasi& konfigurasi,
                             NantiUi nanti, Catatan& catatan);

// The page's messages go to the bridge with the sending document's address and a sender for
// that document's answers.
HRESULT pasang_jembatan_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, Jembatan& jembatan,
                            std::function<std::shared_ptr<const PengirimJawaban>()> pengirim);

// A new top-level document began (`dokumen_baru`), and the main frame's render process or
// the browser process failed (`proses_gagal`, called inside the callback: the receiver posts
// what it does). Other processes WebView2 starts again by itself.
HRESULT pasang_laporan_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web, std::function<void()> dokumen_baru,
                           std::function<void(KegagalanProses)> proses_gagal);

// The environment's browser processes have all exited, the profile folder released
// (`selesai`, inside the callback). False when the runtime cannot tell (an environment older
// than ICoreWebView2Environment5), and nothing is registered.
bool pasang_keluar_peramban(DaftarAcara& acara, const PenunjukCom<ICoreWebView2Environment>& lingkungan,
                            std::function<void()> selesai);

// F5 and Ctrl+R reload the page, as the runtime's own browser key for those keys alone
// (ICoreWebView2AcceleratorKeyPressedEventArgs2); a runtime without that interface has the
// page reloaded by the handler, which marks the key handled. Every other key is left as it is.
HRESULT pasang_muat_ulang_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2Controller>& pengendali);

// Requests for new windows are handled with no window: nothing opens and nothing is launched.
HRESULT pasang_tanpa_jendela_baru(DaftarAcara& acara, const PenunjukCom<ICoreWebView2>& web);

// The address of the request an event is about, as UTF-8, in `uri`.
HRESULT uri_permintaan(ICoreWebView2WebResourceRequestedEventArgs* argumen, std::string& uri);

// Adds the document-start scripts in order; `satu_selesai` gets each one's outcome, later or
// at once. Stops at the first that cannot even be asked for.
void tambah_skrip_web(const PenunjukCom<ICoreWebView2>& web, const std::vector<std::string>& skrip,
                      std::function<void(bool berhasil)> satu_selesai);

}  // namespace pelanto
