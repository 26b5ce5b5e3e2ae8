#pragma once
// The print settings that ICoreWebView2Environment6::CreatePrintSettings makes,
// ICoreWebView2PrintSettings and ICoreWebView2PrintSettings2 on one object, with WebView2's
// defaults (Letter, 0.4 inch margins, portrait, scale 1, one copy, the default printer) and
// its range checks (E_INVALIDARG). Collation, colour mode, duplex and media size are kept and
// reach nothing: a RAW job has no such switches. UI thread.

#include <string>

#include "webview2_c.h"

namespace tiruan {

class PengaturanCetak final
    : public ObjekTunggal<ICoreWebView2PrintSettings2, IID_ICoreWebView2PrintSettings2> {
public:
    PengaturanCetak();

    COREWEBVIEW2_PRINT_ORIENTATION orientasi = COREWEBVIEW2_PRINT_ORIENTATION_PORTRAIT;
    double skala = 1.0;
    double lebar = 8.5, tinggi = 11.0;  // inches
    double margin_atas = 0.4, margin_bawah = 0.4, margin_kiri = 0.4, margin_kanan = 0.4;
    bool latar = false, seleksi_saja = false, kepala_kaki = false;
    std::string judul_kepala, uri_kaki, rentang_halaman;
    INT32 halaman_per_sisi = 1, salinan = 1;
    COREWEBVIEW2_PRINT_COLLATION susun = COREWEBVIEW2_PRINT_COLLATION_DEFAULT;
    COREWEBVIEW2_PRINT_COLOR_MODE warna = COREWEBVIEW2_PRINT_COLOR_MODE_DEFAULT;
    COREWEBVIEW2_PRINT_DUPLEX dupleks = COREWEBVIEW2_PRINT_DUPLEX_DEFAULT;
    COREWEBVIEW2_PRINT_MEDIA_SIZE ukuran_media = COREWEBVIEW2_PRINT_MEDIA_SIZE_DEFAULT;
    std::string printer;  // empty: the default printer

private:
    void* cari_antarmuka(REFIID iid) noexcept override;
};

}  // namespace tiruan
