#pragma once
// What the tests set through the environment: which browser to drive, how long to wait for
// it, and which one step should fail.

#include <chrono>
#include <string>

namespace tiruan {

enum class Gagal { tidak, lingkungan, pengendali, skrip };

struct Sakelar {
    std::string cdp;                        // TIRUAN_WEBVIEW2_CDP: "127.0.0.1:PORT"
    Gagal gagal = Gagal::tidak;             // TIRUAN_WEBVIEW2_GAGAL: lingkungan|pengendali|skrip
    std::chrono::milliseconds tunggu{10000};  // TIRUAN_WEBVIEW2_TUNGGU_MS: a browser still starting
    bool catat_macet = false;               // TIRUAN_WEBVIEW2_CATAT_MACET=1: a stderr line per unresponsive report
    bool catat_terlihat = false;            // TIRUAN_WEBVIEW2_CATAT_TERLIHAT=1: a line per change of visibility
    // TIRUAN_WEBVIEW2_RUNTIME_LAMA=1: a runtime older than the settings interfaces 3 to 6 and
    // ICoreWebView2_11 (the context-menu event), which are refused.
    bool runtime_lama = false;
    // TIRUAN_WEBVIEW2_LAPOR=1: one stderr line for every boolean setting the program puts and
    // for every context menu asked for (what was raised and what would show).
    bool lapor = false;
};

Sakelar baca_sakelar();

}  // namespace tiruan
