#include "inti/menu_konteks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelanto {
namespace {

// The items that stay, by name, or "tanpa menu" when none shows.
std::vector<std::string> yang_tampil(bool dapat_diedit, const std::vector<std::string>& nama) {
    const auto pilihan = pilih_menu_konteks(dapat_diedit, nama);
    EXPECT_EQ(pilihan.simpan.size(), nama.size());
    if (!pilihan.tampil) return {"tanpa menu"};
    std::vector<std::string> hasil;
    for (std::size_t i = 0; i < nama.size() && i < pilihan.simpan.size(); ++i)
        if (pilihan.simpan[i]) hasil.push_back(nama[i]);
    return hasil;
}

TEST(MenuKonteksTest, HanyaButirSuntingDiTempatTeksDisunting) {
    const std::vector<std::string> kolom = {"emoji", "separator", "undo", "redo", "separator", "cut", "copy",
                                            "paste", "pasteAndMatchStyle", "selectAll", "separator", "spellCheck",
                                            "inspectElement"};
    const std::vector<std::string> halaman = {"back", "forward", "reload", "separator", "saveAs", "print",
                                              "share", "separator", "inspectElement"};
    const std::vector<std::string> tautan = {"openLinkInNewWindow", "copyLinkLocation", "separator", "copy",
                                             "inspectElement"};
    const std::vector<std::string> gambar = {"saveImageAs", "copyImage", "copyImageLocation", "inspectElement"};
    struct Kasus {
        const char* tempat;
        bool dapat_diedit;
        std::vector<std::string> nama;
        std::vector<std::string> diharapkan;
    };
    const Kasus kasus[] = {
        // A text field: the four, in the menu's own order; undo, emoji, paste as plain
        // text, spelling and the developer tools go.
        {"text field", true, kolom, {"cut", "copy", "paste", "selectAll"}},
        {"text field, another order", true, {"selectAll", "paste", "copy", "cut"}, {"selectAll", "paste", "copy", "cut"}},
        // Cut and copy are listed (greyed) even with nothing selected; a runtime that
        // leaves some out keeps whatever of the four it lists.
        {"text field, paste only", true, {"undo", "paste", "selectAll"}, {"paste", "selectAll"}},
        // Nothing edited: no menu, even where copy is offered (selected text, a link).
        {"page", false, halaman, {"tanpa menu"}},
        {"selected text", false, {"copy", "copyLinkToHighlight", "print", "inspectElement"}, {"tanpa menu"}},
        {"link", false, tautan, {"tanpa menu"}},
        {"image", false, gambar, {"tanpa menu"}},
        // An image inside an editable element: only editing survives.
        {"image in editable element", true, {"saveImageAs", "copyImage", "cut", "copy", "paste"}, {"cut", "copy", "paste"}},
        // Editable, but none of the four: no empty menu.
        {"editable, no editing item", true, {"emoji", "undo", "spellCheck"}, {"tanpa menu"}},
        {"editable, empty list", true, {}, {"tanpa menu"}},
        {"not editable, empty list", false, {}, {"tanpa menu"}},
        // Names are compared exactly: labels, other cases, padding, custom and extension
        // items go.
        {"near names", true, {"Copy", "COPY", "copy ", "select all", "selectall", "Cut", "custom", "extension", ""},
         {"tanpa menu"}},
        {"near names beside a real one", true, {"Paste", "paste", "pasteAndMatchStyle"}, {"paste"}},
        // A name listed twice stays twice: the menu is the runtime's, only thinned.
        {"repeated", true, {"copy", "copy"}, {"copy", "copy"}},
    };
    for (const auto& k : kasus) EXPECT_EQ(yang_tampil(k.dapat_diedit, k.nama), k.diharapkan) << k.tempat;
}

TEST(MenuKonteksTest, SimpanSejajarDenganDaftar) {
    // The Windows side removes by index, from the last item back: one flag per item, in place.
    const auto pilihan = pilih_menu_konteks(true, {"emoji", "cut", "separator", "copy", "inspectElement"});
    EXPECT_TRUE(pilihan.tampil);
    EXPECT_EQ(pilihan.simpan, (std::vector<bool>{false, true, false, true, false}));
    const auto tanpa = pilih_menu_konteks(false, {"cut", "copy"});
    EXPECT_FALSE(tanpa.tampil);
    EXPECT_EQ(tanpa.simpan, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace pelanto
