#pragma once
// The customer's display view: a second web view of the cashier's environment
// (tampilan_kedua.h) in the display window, showing the service's display page. It gets the main view's
// settings and lockdown but no bridge, no page object and no document-start script; what
// it is given is listed in pemasangan_layar.h. Owned by the display's keeper
// (layar_pelanggan_windows.h); UI thread only. Its reports come inside WebView2's
// callbacks: the receiver posts what it does.

#include <functional>
#include <memory>
#include <string>

#include "inti/konfigurasi.h"
#include "windows/aplikasi/pemasangan_layar.h"
#include "windows/aplikasi/tampilan_kedua.h"

namespace pelanto {

class TampilanLayarPelanggan final : public TampilanKedua {
public:
    struct Bahan {
        PenunjukCom<ICoreWebView2Environment> lingkungan;  // the cashier's view's
        HWND induk = nullptr;                                // the display window
        const Konfigurasi* konfigurasi = nullptr;
        std::string agen_pengguna;                           // the cashier's view's
        std::function<void(bool berhasil)> siap;             // the view is built and on its way to the page, or never will be
        std::function<void()> halaman_mulai;                 // an allowed top-level navigation began
        std::function<void(bool berhasil)> termuat;          // the top-level document finished loading
        std::function<void(KegagalanLayar)> gagal;           // a process of the view failed
    };

    // Asks the environment for a controller; `siap` follows.
    static std::shared_ptr<TampilanLayarPelanggan> mulai(Bahan bahan);

    explicit TampilanLayarPelanggan(Bahan bahan);
    ~TampilanLayarPelanggan() override = default;

    // Posts a web message (a JSON text) to the page; false when the view took none.
    bool kirim(const std::string& json) noexcept;
    // Loads the display page again; false when the view took no reload.
    bool muat_ulang() noexcept;

private:
    bool pasang() override;

    Bahan bahan_;
};

}  // namespace pelanto
