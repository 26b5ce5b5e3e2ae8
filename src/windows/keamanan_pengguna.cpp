/*
 * Reads the process user's SID as text, writes it into an SDDL string and has Windows turn that
 * into the descriptor the attributes point at. A failure on the way throws nothing: it ends as an
 * empty SID or as no descriptor.
 */
#include "windows/keamanan_pengguna.h"

#include <sddl.h>

#include <vector>

namespace pelanto {

std::wstring sid_pengguna() noexcept {
    try {
        PeganganHandle token;
        HANDLE h = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &h)) return {};
        token.reset(h);
        DWORD perlu = 0;
        // Asked without a buffer, the call fails but leaves the size needed in `perlu`; the SID
        // lies behind the TOKEN_USER, so sizeof alone would be too small.
        static_cast<void>(GetTokenInformation(token.get(), TokenUser, nullptr, 0, &perlu));
        if (perlu == 0) return {};
        std::vector<unsigned char> isi(perlu);
        if (!GetTokenInformation(token.get(), TokenUser, isi.data(), perlu, &perlu)) return {};
        LPWSTR teks = nullptr;
        if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(isi.data())->User.Sid, &teks)) return {};
        // Frees the LocalAlloc text on return, even when the copy below throws.
        const PeganganLokal pemilik_teks(teks);
        return std::wstring(teks);
    } catch (...) {
        return {};
    }
}

std::wstring KeamananPengguna::sddl(const std::wstring& sid, bool dengan_label) {
    // GA: generic all; P: the DACL takes nothing from a parent; ML/NW/ME: a mandatory label,
    // no write up, medium integrity.
    std::wstring teks = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
    if (dengan_label) teks += L"S:(ML;;NW;;;ME)";
    return teks;
}

KeamananPengguna::KeamananPengguna(const std::wstring& sid) noexcept {
    if (sid.empty()) return;
    try {
        // The text without the label is tried only when the labelled one is refused.
        for (const bool dengan_label : {true, false}) {
            PSECURITY_DESCRIPTOR sd = nullptr;
            if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl(sid, dengan_label).c_str(), SDDL_REVISION_1,
                                                                     &sd, nullptr)) {
                deskriptor_.reset(sd);
                berlabel_ = dengan_label;
                break;
            }
        }
    } catch (...) {
        return;
    }
    atribut_.nLength = sizeof atribut_;
    atribut_.lpSecurityDescriptor = deskriptor_.get();
    atribut_.bInheritHandle = FALSE;
}

}  // namespace pelanto
