// The document-start scripts: added in order, each outcome reported on its own.

#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

void tambah_skrip_web(const PenunjukCom<ICoreWebView2>& web, const std::vector<std::string>& skrip,
                      std::function<void(bool berhasil)> satu_selesai) {
    for (const auto& s : skrip) {
        auto penangan = buat_penangan<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
            [satu_selesai](HRESULT hasil, LPCWSTR) -> HRESULT {
                satu_selesai(SUCCEEDED(hasil));
                return S_OK;
            });
        // WebView2 runs these in the order they were added, before the document's own.
        if (FAILED(web->AddScriptToExecuteOnDocumentCreated(ke_utf16(s).c_str(), penangan.get()))) {
            satu_selesai(false);
            return;
        }
    }
}

}  // namespace pelanto
