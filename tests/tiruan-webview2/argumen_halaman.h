#pragma once
// The arguments of the page's later events: a navigation completed, a script dialog, a
// download starting. Plain values that the core web view reads back once the handlers have
// returned; deferrals are not offered (GetDeferral answers E_NOTIMPL).

#include <string>

#include "webview2_c.h"

namespace tiruan {

class ArgumenNavigasiSelesai final : public ObjekTunggal<ICoreWebView2NavigationCompletedEventArgs,
                                                        IID_ICoreWebView2NavigationCompletedEventArgs> {
public:
    ArgumenNavigasiSelesai(bool berhasil, COREWEBVIEW2_WEB_ERROR_STATUS galat, UINT64 id);
    bool berhasil;
    COREWEBVIEW2_WEB_ERROR_STATUS galat;
    UINT64 id;
};

class ArgumenDialog final : public ObjekTunggal<ICoreWebView2ScriptDialogOpeningEventArgs,
                                               IID_ICoreWebView2ScriptDialogOpeningEventArgs> {
public:
    ArgumenDialog(std::string uri, COREWEBVIEW2_SCRIPT_DIALOG_KIND jenis, std::string pesan, std::string teks_awal);
    std::string uri;
    COREWEBVIEW2_SCRIPT_DIALOG_KIND jenis;
    std::string pesan, teks_awal, teks_hasil;
    bool diterima = false;
};

class ArgumenUnduh final : public ObjekTunggal<ICoreWebView2DownloadStartingEventArgs,
                                              IID_ICoreWebView2DownloadStartingEventArgs> {
public:
    explicit ArgumenUnduh(std::string jalur);
    bool batal = false, ditangani = false;
    std::string jalur;
};

}  // namespace tiruan
