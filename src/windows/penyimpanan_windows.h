#pragma once
// The Windows side of the secure store, beyond the shell's own factory
// (buat_penyimpanan_windows in layanan_windows.h).

#include <memory>
#include <string>

#include "perangkat/penyimpanan_os.h"

namespace pelanto {

// For tests and benchmarks only: the store with `folder_dasar` (an absolute path) standing in
// for the user's local application data folder, so a test can make a fresh profile or stand a
// file in the way without touching the real one. `flush` false skips FlushFileBuffers, which
// is how the benchmark measures what the flush costs; the shell always flushes.
struct PilihanUjiPenyimpanan {
    std::wstring folder_dasar;
    bool flush = true;
};
std::unique_ptr<PenyimpananOS> buat_penyimpanan_windows_uji(PilihanUjiPenyimpanan pilihan);

// The path in the `\\?\` form, which Win32 hands to the file system without parsing it: a
// name such as con.bin or nul.bin stays an ordinary file instead of becoming a device. A
// drive path gains `\\?\`, a UNC path becomes `\\?\UNC\server\share\…`; a path already in
// that form is kept, and so is a relative one, which the form cannot carry. Forward slashes
// become backslashes, as Win32 parsing would have made them.
std::wstring jalur_panjang(const JalurOS& jalur);

}  // namespace pelanto
