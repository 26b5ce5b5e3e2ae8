// The stand-in's one export, named as in the SDK's import library, which is all the
// program imports from WebView2Loader.dll. The environment is made on a thread of its own
// (connecting may wait for a browser that is still starting) and handed over on the
// calling thread, whose queue carries every later event and completion.

#include <atomic>
#include <thread>
#include <vector>

#include "antrean_ui.h"
#include "lingkungan.h"
#include "sakelar.h"
#include "teks.h"

using PenanganLingkungan = ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;

namespace {

void selesaikan(const tiruan::Com<PenanganLingkungan>& h, HRESULT hr, ICoreWebView2Environment* lingkungan) {
    static_cast<void>(h->lpVtbl->Invoke(h.get(), hr, lingkungan));
}

}  // namespace

STDAPI CreateCoreWebView2EnvironmentWithOptions(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions* opsi,
                                                PenanganLingkungan* h) {
    using namespace tiruan;
    if (h == nullptr) return E_POINTER;
    return lindungi([&]() -> HRESULT {
        auto antrean = AntreanUi::milik_utas_ini();
        if (!antrean) return HRESULT_FROM_WIN32(GetLastError());
        Com<PenanganLingkungan> penangan(h, true);
        Sakelar sakelar = baca_sakelar();
        // The browser's arguments: the program's, then the variable's, as WebView2 joins them.
        std::string argumen;
        if (opsi != nullptr) {
            LPWSTR teks = nullptr;
            if (SUCCEEDED(opsi->lpVtbl->get_AdditionalBrowserArguments(opsi, &teks)) && teks != nullptr) {
                argumen = ke_utf8(teks);
                CoTaskMemFree(teks);
            }
        }
        wchar_t luar[4096];
        const DWORD n = GetEnvironmentVariableW(L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS", luar, 4096);
        if (n > 0 && n < 4096) argumen += " " + ke_utf8(luar);
        sakelar.oklusi_mati = oklusi_dimatikan(argumen);
        if (sakelar.gagal == Gagal::lingkungan) {
            // What the loader reports when no runtime is installed, through the completion.
            antrean->kirim([penangan] { selesaikan(penangan, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr); });
            return S_OK;
        }
        static std::atomic<int> panggilan{0};
        if (sakelar.tak_selesai.kena(Gagal::lingkungan, ++panggilan)) {
            // Held and never called, as a completion that never comes.
            static std::vector<Com<PenanganLingkungan>>* ditahan = new std::vector<Com<PenanganLingkungan>>;
            ditahan->push_back(penangan);
            tulis_stderr("environment completion withheld");
            return S_OK;
        }
        if (sakelar.cdp.empty()) {
            tulis_stderr("TIRUAN_WEBVIEW2_CDP is not set");
            antrean->kirim([penangan] { selesaikan(penangan, HRESULT_FROM_WIN32(ERROR_ENVVAR_NOT_FOUND), nullptr); });
            return S_OK;
        }
        std::thread([antrean, penangan, sakelar] {
            auto cdp = SambunganCdp::buka(sakelar.cdp, antrean, sakelar.tunggu);
            antrean->kirim([antrean, penangan, sakelar, cdp] {
                if (!cdp) {
                    tulis_stderr("no DevTools endpoint at " + sakelar.cdp);
                    return selesaikan(penangan, HRESULT_FROM_WIN32(ERROR_CONNECTION_REFUSED), nullptr);
                }
                auto lingkungan = buat<Lingkungan>(cdp, antrean, sakelar);
                cdp->mulai_baca();
                selesaikan(penangan, S_OK, lingkungan.get());
            });
        }).detach();
        return S_OK;
    });
}
