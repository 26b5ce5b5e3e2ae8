#pragma once
// The main web view as a till's screen rather than a browser, on the local page and the
// service alike: no browser accelerator keys (print, find, zoom, developer tools, back and
// forward, save; reload only by F5 and Ctrl+R, which muat_ulang_web.cpp lets through), no zoom by Ctrl+wheel or Ctrl+plus/minus, no pinch zoom, no swipe
// navigation, no status bar with a link's address, no general autofill and no saving of
// passwords; the web view's own context menu only where text is edited, holding only cut,
// copy, paste and select all. The keys of editing are no browser accelerators: they keep
// working in fields. What the page does with keys and menus of its own is left alone.
//
// Each setting lives on the settings interface that brought it; a runtime that lacks one
// leaves that property at its default and start-up goes on. A runtime without the
// context-menu event gets no default context menu at all, since it cannot be thinned.
// UI thread only.

#include "windows/aplikasi/daftar_acara.h"
#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

// Sets what the runtime offers and registers the context-menu handler, whose removal goes
// into `acara`. Fails only when a call that the runtime offers fails.
HRESULT kunci_tampilan(const PenunjukCom<ICoreWebView2>& web, DaftarAcara& acara);

// The context-menu handler's work: removes every item that does not stay, or marks the
// request handled so that no menu shows. A menu that cannot be read or thinned in full is
// marked handled too; the failure is returned.
HRESULT pangkas_menu_konteks(ICoreWebView2ContextMenuRequestedEventArgs* argumen) noexcept;

}  // namespace pelanto
