/*
 * Settles the profile folder against a fake system and checks both the outcome and the calls made.
 * The base folder is asked for first, the identifier is joined to it, and the result is created.
 * The outcome carries a failure flag apart from the optional path, so a missing path alone is not
 * a failure.
 */
#include "perangkat/folder_profil.h"

#include <gtest/gtest.h>

#include "penyimpanan_palsu.h"

namespace pelanto {
namespace {

TEST(FolderProfilTest, DibuatDenganInduknya) {
    PenyimpananPalsu os;
    const auto f = siapkan_folder_profil(os, "id.pelanto.vuzoz");
    EXPECT_FALSE(f.gagal);
    ASSERT_TRUE(f.jalur);
    EXPECT_EQ(teks_jalur(*f.jalur), "C:\\Users\\kasir\\AppData\\Local\\id.pelanto.vuzoz");
    // The same folder the secure store's own folder lies in; created before the web view.
    EXPECT_EQ(os.log, (std::vector<std::string>{"folder_data_lokal",
                                                "buat_folder C:\\Users\\kasir\\AppData\\Local\\id.pelanto.vuzoz"}));
}

TEST(FolderProfilTest, AkarDrive) {
    PenyimpananPalsu os;
    // The root already ends in a separator, so the join must not add a second one.
    os.dasar = jalur_os("D:\\");
    const auto f = siapkan_folder_profil(os, "id.pelanto.vuzoz");
    ASSERT_TRUE(f.jalur);
    EXPECT_EQ(teks_jalur(*f.jalur), "D:\\id.pelanto.vuzoz");
}

TEST(FolderProfilTest, GagalDibuatMenggagalkanMulai) {
    PenyimpananPalsu os;
    os.gagal_folder = true;
    const auto f = siapkan_folder_profil(os, "id.pelanto.vuzoz");
    EXPECT_TRUE(f.gagal);
    EXPECT_FALSE(f.jalur);
}

TEST(FolderProfilTest, TanpaFolderDataLokalWebView2MemakaiBawaannya) {
    PenyimpananPalsu os;
    os.dasar = std::nullopt;
    const auto f = siapkan_folder_profil(os, "id.pelanto.vuzoz");
    // Having no base folder lets the start go on.
    EXPECT_FALSE(f.gagal);
    EXPECT_FALSE(f.jalur);
    EXPECT_EQ(os.log, std::vector<std::string>{"folder_data_lokal"});  // nothing created
}

}  // namespace
}  // namespace pelanto
