#pragma once
// Renaming an open file onto a name, replacing the file that has it: the one way both the
// store's saves and the support log's rotation move a file into place.
//
// With POSIX semantics (the extended rename class, Windows 10 1607 and later) a reader that
// holds the replaced file open does not stand in the way, and from Windows 10 1809 a read-only
// file is replaced as well. Where the class or that flag is missing (older Windows; Wine,
// which answers error 87 to the class) the plain rename is used: it is refused while anyone
// holds the replaced file open, and it cannot replace a read-only file, so that file's
// read-only attribute is cleared first (and put back should the rename still be refused).
//
// Renaming needs DELETE access on the file being moved: a reader that holds THAT file open
// without sharing deletion refuses every kind of rename, and no flag helps then.

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

namespace pelanto {

// How far this Windows goes: the extended class with the read-only flag, the extended class
// without it, or only the plain class. Learnt from its answers; it only ever goes down.
enum TingkatGantiNama : int { ganti_nama_biasa = 0, ganti_nama_ex = 1, ganti_nama_ex_hanya_baca = 2 };

// The ways a rename can go, handed to the helper: Windows' own, or a test's.
struct CaraGantiNama {
    // The extended class with these flags; the plain class, replacing. ERROR_SUCCESS or the error.
    std::function<DWORD(HANDLE berkas, const std::wstring& tujuan, DWORD flag)> kelas_ex;
    std::function<DWORD(HANDLE berkas, const std::wstring& tujuan)> kelas_biasa;
    // Clears the target's read-only attribute: true when it had it and has it no more.
    std::function<bool(const std::wstring& tujuan)> lepas_hanya_baca;
    // Gives the target its read-only attribute back (the rename was refused all the same).
    std::function<void(const std::wstring& tujuan)> pasang_hanya_baca;
};

// The helper's decisions over `cara`, starting from the way `tingkat` allows and lowering it
// for good when this Windows refuses a way as unknown. ganti_nama_berkas is this over
// Windows' ways and one level for the process.
DWORD ganti_nama_berkas_dengan(HANDLE berkas, const std::wstring& tujuan, const CaraGantiNama& cara,
                               std::atomic<int>& tingkat) noexcept;

// One try. `berkas` is open with DELETE access; `tujuan` is a full path. ERROR_SUCCESS, or
// the error of the last way tried: ERROR_ACCESS_DENIED or ERROR_SHARING_VIOLATION when a
// holder stands in the way (a caller may try again once it is gone).
DWORD ganti_nama_berkas(HANDLE berkas, const std::wstring& tujuan) noexcept;

// Whether this Windows renames with POSIX semantics: false once it refused the extended class
// (Wine 8 does), so tests can say what this machine cannot show.
bool ganti_nama_posix_tersedia() noexcept;

}  // namespace pelanto
