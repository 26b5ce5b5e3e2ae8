#pragma once
// The environment, ICoreWebView2Environment: one DevTools connection to the browser whose
// endpoint TIRUAN_WEBVIEW2_CDP names. Each controller it creates gets a browser context
// and a page target of its own. It also watches, at the browser level, for pages that its
// web views open (NewWindowRequested), and tells them when the connection ends; then, as
// ICoreWebView2Environment5, it raises BrowserProcessExited; as ICoreWebView2Environment6 it
// makes print settings (refused with TIRUAN_WEBVIEW2_TANPA_CETAK). Those interfaces' other
// methods (and those of Environment2 to 4, which they extend and which are refused on their
// own) answer E_NOTIMPL. It counts its web views (from 1), for the switch that crashes one.
// UI thread.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "antrean_ui.h"
#include "daftar_penangan.h"
#include "sakelar.h"
#include "sambungan_cdp.h"
#include "webview2_c.h"

namespace tiruan {

class Tampilan;

class OpsiPengendali;

class Lingkungan final : public ObjekTunggal<ICoreWebView2Environment, IID_ICoreWebView2Environment> {
public:
    Lingkungan(std::shared_ptr<SambunganCdp> cdp, std::shared_ptr<AntreanUi> antrean, Sakelar sakelar);

    void daftar(Tampilan* t) { tampilan_.insert(t); }
    void lupakan(Tampilan* t) { tampilan_.erase(t); }
    AntreanUi& antrean() noexcept { return *antrean_; }
    const std::shared_ptr<AntreanUi>& antrean_bersama() const noexcept { return antrean_; }

    // `opsi`: ICoreWebView2Environment10's controller options, or null.
    HRESULT buat_pengendali(HWND induk, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* h,
                            const OpsiPengendali* opsi = nullptr);

    DaftarPenangan<ICoreWebView2BrowserProcessExitedEventHandler> peramban_keluar;

private:
    ~Lingkungan() override;
    void* cari_antarmuka(REFIID iid) noexcept override;
    void saat_acara(const std::string& metode, const Json& p);
    void putus();

    std::shared_ptr<SambunganCdp> cdp_;
    std::shared_ptr<AntreanUi> antrean_;
    Sakelar sakelar_;
    std::set<Tampilan*> tampilan_;
    int tampilan_ke_ = 0;
    std::vector<Com<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>> ditahan_;  // never called
    // Browser contexts whose page is being made: what to do with its session.
    std::map<std::string, std::function<void(const std::string& target, const std::string& sesi)>> menunggu_;
};

}  // namespace tiruan
