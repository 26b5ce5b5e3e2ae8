#pragma once
// The extended rename and delete classes of SetFileInformationByHandle (Windows 10 1607 and
// later; the ignore-read-only flag from 1809). MinGW-w64 guards them with Windows version
// values that a 16-bit _WIN32_WINNT (0x0A00 here) never reaches: the two class values need
// 0x0A000002 and are hidden; the flags and structures need _WIN32_WINNT_WIN10_RS1, which
// MinGW-w64 leaves undefined today, so they show only by accident. Everything needed is
// therefore declared here under names of our own, with the Windows SDK's values, so that
// neither today's gap nor a later fix of that guard can break the build.

#include <windows.h>

#include <cstddef>

namespace pelanto::kompat {

inline constexpr FILE_INFO_BY_HANDLE_CLASS kelas_hapus_ex = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);  // FileDispositionInfoEx
inline constexpr FILE_INFO_BY_HANDLE_CLASS kelas_ganti_nama_ex = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);  // FileRenameInfoEx

inline constexpr DWORD ganti_nama_ganti_bila_ada = 0x00000001;  // FILE_RENAME_FLAG_REPLACE_IF_EXISTS
inline constexpr DWORD ganti_nama_posix = 0x00000002;           // FILE_RENAME_FLAG_POSIX_SEMANTICS
inline constexpr DWORD ganti_nama_abaikan_hanya_baca = 0x00000040;  // FILE_RENAME_FLAG_IGNORE_READONLY_ATTRIBUTE

inline constexpr DWORD hapus_hapus = 0x00000001;              // FILE_DISPOSITION_FLAG_DELETE
inline constexpr DWORD hapus_posix = 0x00000002;              // FILE_DISPOSITION_FLAG_POSIX_SEMANTICS
inline constexpr DWORD hapus_abaikan_hanya_baca = 0x00000010;  // FILE_DISPOSITION_FLAG_IGNORE_READONLY_ATTRIBUTE

// FILE_RENAME_INFO as the extended class reads it: flags in place of the BOOLEAN.
struct InfoGantiNamaEx {
    DWORD Flags;
    HANDLE RootDirectory;
    DWORD FileNameLength;
    WCHAR FileName[1];
};
static_assert(offsetof(InfoGantiNamaEx, RootDirectory) == offsetof(FILE_RENAME_INFO, RootDirectory));
static_assert(offsetof(InfoGantiNamaEx, FileName) == offsetof(FILE_RENAME_INFO, FileName));

// FILE_DISPOSITION_INFO_EX.
struct InfoHapusEx {
    DWORD Flags;
};

// How a Windows that predates a class or a flag refuses it: the caller falls back to the
// plain class.
inline bool tidak_didukung(DWORD galat) { return galat == ERROR_INVALID_PARAMETER || galat == ERROR_NOT_SUPPORTED; }

}  // namespace pelanto::kompat
