#pragma once
// What is left of the web view's own context menu on a till: where text is edited, only
// cut, copy, paste and select all; anywhere else no menu at all. The items are told apart by
// the unlocalized names WebView2 gives them ("cut", "copy", "paste", "selectAll", "saveAs",
// "inspectElement", ...), never by their labels, which follow the runtime's language.

#include <string>
#include <vector>

namespace pelanto {

struct PilihanMenuKonteks {
    // One entry per item, in the menu's order: true for an item that stays.
    std::vector<bool> simpan;
    // False: no menu shows at all (nothing is edited there, or nothing would be left).
    bool tampil = false;
};

// `dapat_diedit`: the menu was asked for where text is edited (a text field, a text area, an
// editable element). `nama`: the menu's items as WebView2 lists them. Names are compared
// exactly: separators, submenus and every other item go, whatever they hold.
PilihanMenuKonteks pilih_menu_konteks(bool dapat_diedit, const std::vector<std::string>& nama);

}  // namespace pelanto
