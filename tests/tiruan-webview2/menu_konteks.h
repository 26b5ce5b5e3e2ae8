#pragma once
// ContextMenuRequested, on ICoreWebView2_11, for the core web view that owns this object.
//
// Chromium's DevTools protocol reports no context menu, so a script of the stand-in's own,
// in an isolated world of every document (the page's scripts cannot see it), watches for the
// `contextmenu` event in its capturing phase and, once the event has been dispatched, reports
// through a binding of that world what was under the pointer: an editable field, an image,
// media, a link, a selection. For an event the page did not cancel the stand-in then raises
// ContextMenuRequested with a menu of its own making, named the way WebView2 names its items
// ("cut", "copy", "paste", "selectAll", "saveAs", ...), like the menus Edge shows but not
// copied from one. A menu the page cancelled (its own) raises nothing, as in WebView2; so
// does any menu while AreDefaultContextMenusEnabled is off (the stand-in's choice). No menu
// is ever drawn. With TIRUAN_WEBVIEW2_LAPOR set each request ends in one stderr line,
//   tiruan-webview2: menu konteks {"sasaran":{...},"diangkat":bool,"ditangani":bool,"tampil":[names]|null}
// where `tampil` is what WebView2 would show: null for no menu.
//
// ICoreWebView2_11 is handed out with the core web view's own methods and the context-menu
// pair; the methods of ICoreWebView2_2 to _11 that the program does not call answer
// E_NOTIMPL. With TIRUAN_WEBVIEW2_RUNTIME_LAMA it is refused. UI thread only.

#include <string>

#include "daftar_penangan.h"
#include "sambungan_cdp.h"

namespace tiruan {

class MenuKonteks {
public:
    // `pemilik`: the core web view; `dasar`: its ICoreWebView2 table, which ICoreWebView2_11's
    // table begins with.
    MenuKonteks(Objek* pemilik, const Tabel<ICoreWebView2>* dasar);
    MenuKonteks(const MenuKonteks&) = delete;
    MenuKonteks& operator=(const MenuKonteks&) = delete;

    // ICoreWebView2_11, or null when the runtime is meant to be older.
    void* antarmuka() noexcept;

    // The two DevTools commands that put the watcher into every new document, in order.
    Json ikatan() const;
    Json skrip() const;

    // An event of the page's session; true when it was the watcher's report, handled here.
    // `pengirim`: the web view the event is raised on; `sumber`: the page's address;
    // `menu_bawaan`: AreDefaultContextMenusEnabled.
    bool saat_acara(const std::string& metode, const Json& p, ICoreWebView2* pengirim, const std::string& sumber,
                    bool menu_bawaan);

    void kosongkan() noexcept { diminta.kosongkan(); }

    DaftarPenangan<ICoreWebView2ContextMenuRequestedEventHandler> diminta;

private:
    Antarmuka<ICoreWebView2_11> com_;
    std::string dunia_, ikatan_;
    bool runtime_lama_ = false;
    bool lapor_ = false;
};

}  // namespace tiruan
