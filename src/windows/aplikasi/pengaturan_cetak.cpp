// The print view's settings: the receipt's own scripts run; it gets no way to talk to the
// program, no host objects, no dev tools, no context menu and no script dialogs.

#include "windows/aplikasi/pemasangan_cetak.h"

namespace pelanto {

HRESULT pasang_pengaturan_cetak(const PenunjukCom<ICoreWebView2>& web) {
    PenunjukCom<ICoreWebView2Settings> p;
    HRESULT hr = web->get_Settings(p.put());
    if (FAILED(hr)) return hr;
    if (!p) return E_POINTER;
    if (FAILED(hr = p->put_IsScriptEnabled(TRUE))) return hr;
    if (FAILED(hr = p->put_IsWebMessageEnabled(FALSE))) return hr;
    if (FAILED(hr = p->put_AreHostObjectsAllowed(FALSE))) return hr;
    if (FAILED(hr = p->put_AreDevToolsEnabled(FALSE))) return hr;
    if (FAILED(hr = p->put_AreDefaultContextMenusEnabled(FALSE))) return hr;
    // Dialogs then go to ScriptDialogOpening, which dismisses them (penolakan_cetak.cpp).
    if (FAILED(hr = p->put_AreDefaultScriptDialogsEnabled(FALSE))) return hr;
    // Nothing of these is ever seen; a runtime that refuses them prints the same.
    static_cast<void>(p->put_IsStatusBarEnabled(FALSE));
    static_cast<void>(p->put_IsZoomControlEnabled(FALSE));
    return S_OK;
}

}  // namespace pelanto
