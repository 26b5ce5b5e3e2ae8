// Named objects of this user alone: what the descriptor holds once an object is made with it,
// read back from the object. Wine runs every program as one user at one integrity, so an
// elevated maker and a normal opener cannot both be made here; what shows is the descriptor
// each of them would give (owner, one ACE for the user, the medium label) and, in the window
// host's tests, that refused access reads as another copy holding the rule.

#include "windows/keamanan_pengguna.h"

#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <iostream>

namespace pelanto {
namespace {

std::wstring teks_sid(PSID sid) {
    LPWSTR teks = nullptr;
    if (!sid || !ConvertSidToStringSidW(sid, &teks)) return L"<none>";
    const PeganganLokal pemilik(teks);
    return teks;
}

TEST(KeamananPenggunaTest, SddlUntukSid) {
    EXPECT_EQ(KeamananPengguna::sddl(L"S-1-5-21-1-2-3-1001", true),
              L"O:S-1-5-21-1-2-3-1001D:P(A;;GA;;;S-1-5-21-1-2-3-1001)S:(ML;;NW;;;ME)");
    EXPECT_EQ(KeamananPengguna::sddl(L"S-1-5-21-1-2-3-1001", false), L"O:S-1-5-21-1-2-3-1001D:P(A;;GA;;;S-1-5-21-1-2-3-1001)");
    EXPECT_EQ(KeamananPengguna(L"").atribut(), nullptr);
}

// A mutex made with the descriptor carries it: this user as owner, one ACE that allows this
// user everything, no inherited ACE, and (where Windows takes it) the medium label.
TEST(KeamananPenggunaTest, ObjekMembawaDeskriptornya) {
    const std::wstring sid = sid_pengguna();
    ASSERT_FALSE(sid.empty());
    KeamananPengguna keamanan(sid);
    ASSERT_NE(keamanan.atribut(), nullptr) << "the descriptor could not be made";
    std::cout << "[ keamanan ] medium-integrity label in the descriptor: " << (keamanan.berlabel() ? "yes" : "no") << "\n";
    const std::wstring nama = L"Local\\pelanto-keamanan-uji-" + std::to_wstring(GetCurrentProcessId());
    PeganganHandle mutex(CreateMutexW(keamanan.atribut(), FALSE, nama.c_str()));
    ASSERT_TRUE(mutex) << GetLastError();

    PSID pemilik = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_EQ(GetSecurityInfo(mutex.get(), SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &pemilik, nullptr, &dacl, nullptr, &sd),
              static_cast<DWORD>(ERROR_SUCCESS));
    const PeganganLokal pemilik_sd(sd);
    EXPECT_EQ(teks_sid(pemilik), sid);
    ASSERT_NE(dacl, nullptr) << "a null DACL lets everyone in";
    ASSERT_EQ(dacl->AceCount, 1u);
    ACE_HEADER* kepala = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, reinterpret_cast<void**>(&kepala)));
    ASSERT_EQ(kepala->AceType, ACCESS_ALLOWED_ACE_TYPE);
    auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(kepala);
    EXPECT_EQ(teks_sid(&ace->SidStart), sid);
    // Generic all: Windows maps it to the mutex's own rights when the object is made; Wine
    // keeps it as given.
    EXPECT_TRUE((ace->Mask & GENERIC_ALL) != 0 || (ace->Mask & MUTEX_ALL_ACCESS) == MUTEX_ALL_ACCESS) << ace->Mask;

    // Another opener of the same user and integrity opens it.
    PeganganHandle lagi(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, nama.c_str()));
    EXPECT_TRUE(lagi);
}

}  // namespace
}  // namespace pelanto
