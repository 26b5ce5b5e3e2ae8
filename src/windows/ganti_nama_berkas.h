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

#include <string>

namespace pelanto {

// One try. `berkas` is open with DELETE access; `tujuan` is a full path. ERROR_SUCCESS, or
// the error of the last way tried: ERROR_ACCESS_DENIED or ERROR_SHARING_VIOLATION when a
// holder stands in the way (a caller may try again once it is gone).
DWORD ganti_nama_berkas(HANDLE berkas, const std::wstring& tujuan) noexcept;

// Whether this Windows renames with POSIX semantics: false once it refused the extended class
// (Wine 8 does), so tests can say what this machine cannot show.
bool ganti_nama_posix_tersedia() noexcept;

}  // namespace pelanto
