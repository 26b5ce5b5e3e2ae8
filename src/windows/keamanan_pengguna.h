#pragma once
// Named objects of this user alone, whatever the elevation of the process that makes them:
// the one-copy rule's mutex and shared memory, and the support log's lock. Without a
// descriptor of their own, such objects take the maker's default security, and one start "as
// administrator" would make them high-integrity objects of the Administrators group that a
// normal start of the same user can no longer open. The descriptor made here gives the user's
// own SID full access and nobody else any (owner: that SID; the DACL protected from
// inheritance), and labels the object medium integrity, so that a normal start and an
// elevated one open the same object.

#include <windows.h>

#include <string>

#include "windows/pegangan.h"

namespace pelanto {

// The SID of the user this process runs as, as text ("S-1-5-21-..."); empty when it cannot be
// read.
std::wstring sid_pengguna() noexcept;

// The descriptor and the attributes that point at it; moves keep the pointer valid (the
// descriptor lives in LocalAlloc memory).
class KeamananPengguna {
public:
    // For the SID in text form; an empty SID, or one Windows does not take, makes none, and
    // `atribut()` is then null (the object gets default security, as before).
    explicit KeamananPengguna(const std::wstring& sid) noexcept;
    KeamananPengguna() noexcept : KeamananPengguna(sid_pengguna()) {}

    SECURITY_ATTRIBUTES* atribut() noexcept { return deskriptor_ ? &atribut_ : nullptr; }
    // Whether the medium-integrity label is in it (an older Windows or Wine may refuse it; the
    // descriptor then has the owner and the DACL only).
    bool berlabel() const noexcept { return berlabel_; }

    // The text the descriptor is made from: "O:<sid>D:P(A;;GA;;;<sid>)S:(ML;;NW;;;ME)".
    static std::wstring sddl(const std::wstring& sid, bool dengan_label);

private:
    PeganganLokal deskriptor_;
    SECURITY_ATTRIBUTES atribut_{};
    bool berlabel_ = false;
};

}  // namespace pelanto
