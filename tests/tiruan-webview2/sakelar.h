#pragma once
// What the tests set through the environment: which browser to drive, how long to wait for
// it, and which one step should fail or never finish.

#include <chrono>
#include <string>

namespace tiruan {

enum class Gagal { tidak, lingkungan, pengendali, skrip };

// A step picked by a switch "lingkungan|pengendali|skrip[:N]": every such call, or only the
// N-th (counted from 1 over the process: the environment, each controller, each
// document-start script).
struct Langkah {
    Gagal jenis = Gagal::tidak;
    int ke = 0;  // 0: every call
    bool kena(Gagal j, int nomor) const noexcept { return jenis == j && (ke == 0 || ke == nomor); }
};

struct Sakelar {
    std::string cdp;                        // TIRUAN_WEBVIEW2_CDP: "127.0.0.1:PORT"
    Gagal gagal = Gagal::tidak;             // TIRUAN_WEBVIEW2_GAGAL: lingkungan|pengendali|skrip
    // TIRUAN_WEBVIEW2_TAK_SELESAI=lingkungan|pengendali|skrip[:N]: that completion never comes
    // (the handler is held and never called), as when another browser process still holds
    // the user data folder.
    Langkah tak_selesai;
    std::chrono::milliseconds tunggu{10000};  // TIRUAN_WEBVIEW2_TUNGGU_MS: a browser still starting
    bool catat_macet = false;               // TIRUAN_WEBVIEW2_CATAT_MACET=1: a stderr line per unresponsive report
    bool catat_terlihat = false;            // TIRUAN_WEBVIEW2_CATAT_TERLIHAT=1: a line per change of visibility
    // TIRUAN_WEBVIEW2_RUNTIME_LAMA=1: a runtime older than the settings interfaces 3 to 6 and
    // ICoreWebView2_2 onwards (the context-menu event, downloads, printing), which are refused.
    bool runtime_lama = false;
    // TIRUAN_WEBVIEW2_TANPA_CETAK=1: a runtime from before printing: ICoreWebView2_16 and
    // ICoreWebView2Environment6 are refused, the rest is as usual.
    bool tanpa_cetak = false;
    // TIRUAN_WEBVIEW2_MATI=V:N: the renderer of the V-th web view the environment makes (1 the
    // first) crashes (Page.crash) at that view's N-th NavigateToString or Navigate to anything
    // but about:blank, in place of navigating.
    int mati_tampilan = 0, mati_ke = 0;
    // TIRUAN_WEBVIEW2_SELESAI_ULANG=V: from the V-th web view on, a NavigationCompleted comes again, late:
    // the last one raised is raised once more, as it was, when the view's next navigation
    // starts (a completion repeated, and delayed into the next document's loading).
    int selesai_ulang = 0;
    // TIRUAN_WEBVIEW2_LAYAR_TERKUNCI=1: the screen is locked, so Chromium's native window
    // occlusion tracking counts every window as occluded: see oklusi_mati.
    bool layar_terkunci = false;
    // TIRUAN_WEBVIEW2_CATAT_WAKTU=1: for figures, a stderr line "waktu METHOD MS" when a
    // DevTools call of a web view completes, and "waktu muat SCHEME MS" from a main-frame
    // navigation let through to its completion.
    bool catat_waktu = false;
    // TIRUAN_WEBVIEW2_TANPA_DEVTOOLS=1: a PC under the managed policy DeveloperToolsAvailability=2:
    // every CallDevToolsProtocolMethod of the program completes with E_ACCESSDENIED (no public
    // source names the HRESULT: see README), and the controller's bounds lay the page out.
    bool tanpa_devtools = false;
    // Not a switch: whether the environment's browser runs with CalculateNativeWinOcclusion
    // in the --disable-features it reads (the last of the options' AdditionalBrowserArguments
    // followed by WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS, as WebView2 appends them). While it
    // is on, a view whose host window is off every monitor, or any view while the screen is
    // locked, never completes a drawing (Page.captureScreenshot).
    bool oklusi_mati = false;
    // TIRUAN_WEBVIEW2_LAPOR=1: one stderr line for every boolean setting the program puts, for
    // every context menu asked for (what was raised and what would show), and for every
    // accelerator key, script dialog and download raised (what the handlers decided).
    bool lapor = false;
};

Sakelar baca_sakelar();

// Whether the last --disable-features in `argumen` names CalculateNativeWinOcclusion.
bool oklusi_dimatikan(const std::string& argumen);

}  // namespace tiruan
