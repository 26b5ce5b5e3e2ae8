#pragma once
// The customer's display on a second monitor: its keeper. It opens the display only once
// the cashier page has sent it a message in this start, and closes it on null (a PC whose
// second monitor is a kitchen screen is never covered by a page the web app does not use).
// It looks at the monitors (when
// Windows reports a display change, a DPI change, the cashier's window moving, and once a
// second in case a change went unreported) and does what the core answers for that look
// (perubahan_layar_pelanggan.h, placed by tempat_layar_pelanggan.h): opens the display
// window, refits it, closes it, or leaves it be; it holds the Win32 calls only. The
// display's view is a second view of the cashier's web view's environment: it is built
// once that environment exists, dropped when the cashier's view closes for a rebuild and
// built again from the new environment. A failed display page is recovered apart from the
// cashier's: reloaded first, rebuilt if it fails again before loading; the cashier's view
// hears nothing of it. The cashier page's messages go to the display in their order, and
// the latest is posted again at every load of the display page (pesan_layar_pelanggan.h).
// Made and used on the UI thread, but for kirim().

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "inti/konfigurasi.h"
#include "inti/pesan_layar_pelanggan.h"
#include "inti/tugas_sekali.h"
#include "perangkat/layar_pelanggan_os.h"
#include "windows/aplikasi/pemasangan_layar.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

class JendelaLayarPelanggan;
class TampilanLayarPelanggan;

class LayarPelangganWindows final : public LayarPelangganOS {
public:
    struct Bahan {
        HINSTANCE instans = nullptr;
        HWND kasir = nullptr;  // the cashier's window: the display never goes on its monitor
        const Konfigurasi* konfigurasi = nullptr;
        // Runs work on the UI thread once the message now handled is done; false when the
        // window takes no more.
        std::function<bool(TugasSekali)> nanti;
    };

    explicit LayarPelangganWindows(Bahan bahan);
    LayarPelangganWindows(const LayarPelangganWindows&) = delete;
    LayarPelangganWindows& operator=(const LayarPelangganWindows&) = delete;
    ~LayarPelangganWindows() override;

    // Any thread.
    bool kirim(std::string json, std::function<void(bool diterima)> selesai) override;

    // The cashier's view's user agent, which the display's view carries too.
    void atur_agen_pengguna(std::string agen) { agen_pengguna_ = std::move(agen); }
    // The cashier's view's environment now (a new top-level document of it began): a
    // display view of an older one is rebuilt from this one.
    void ikuti_lingkungan(const PenunjukCom<ICoreWebView2Environment>& lingkungan);
    // The cashier's view is closing for a rebuild: the display's view goes too, so that the
    // old browser can exit; the window stays, empty, until the new environment comes.
    void lepas_tampilan() noexcept;
    // Looks at the monitors now: the display opens, moves or closes.
    void periksa_monitor() noexcept;
    // The program is closing: no more messages, and the display goes. Idempotent.
    void berhenti() noexcept;

private:
    void terima(const std::string& json, const std::function<void(bool)>& selesai);
    void bangun_tampilan();
    void tampilan_siap(bool berhasil);
    void halaman_mulai();
    void termuat(bool berhasil);
    void gagal(KegagalanLayar jenis);
    void waktu_habis();
    void tutup_layar() noexcept;

    Bahan bahan_;
    std::string agen_pengguna_;
    std::atomic<bool> menerima_{true};
    PesanLayarPelanggan pesan_;
    PenunjukCom<ICoreWebView2Environment> lingkungan_;  // the cashier's, once known
    std::unique_ptr<JendelaLayarPelanggan> jendela_;
    std::shared_ptr<TampilanLayarPelanggan> tampilan_;
    std::shared_ptr<int> penanda_;  // held while its view is the current one: reports name it
    bool memuat_ = false;     // an allowed navigation of the display page has begun and not finished
    int upaya_ = 0;           // recoveries since the display page last loaded: 1 reloaded, 2 rebuilt
    bool bangun_lagi_ = false;  // the armed timer rebuilds the view (else it reloads the page)
};

}  // namespace pelanto
