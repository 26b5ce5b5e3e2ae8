#pragma once
// The Windows side of the secure store, beyond the shell's own factory
// (buat_penyimpanan_windows in layanan_windows.h).

#include <chrono>
#include <memory>
#include <string>

#include "perangkat/penyimpanan_os.h"

namespace pelanto {

// How long one save waits in all for its turn: for another save of the same key, in any
// process, to finish with the temporary file, and for readers to let go of the value file
// where Windows cannot replace a file that is held open.
inline constexpr std::chrono::milliseconds BATAS_TUNGGU_GILIRAN{2000};

// For tests and benchmarks only: the store with `folder_dasar` (an absolute path) standing in
// for the user's local application data folder, so a test can make a fresh profile or stand a
// file in the way without touching the real one. `flush` false skips FlushFileBuffers, which
// is how the benchmark measures what the flush costs; the shell always flushes. `batas_tunggu`
// in place of BATAS_TUNGGU_GILIRAN lets a test see both ends of the wait without depending on
// how busy the machine is.
struct PilihanUjiPenyimpanan {
    std::wstring folder_dasar;
    bool flush = true;
    std::chrono::milliseconds batas_tunggu = BATAS_TUNGGU_GILIRAN;
};
std::unique_ptr<PenyimpananOS> buat_penyimpanan_windows_uji(PilihanUjiPenyimpanan pilihan);

// The path in the `\\?\` form, which Win32 hands to the file system without parsing it: a
// name such as con.bin or nul.bin stays an ordinary file instead of becoming a device. A
// drive path gains `\\?\`, a UNC path becomes `\\?\UNC\server\share\…`; a path already in
// that form is kept, and so is a relative one, which the form cannot carry. Forward slashes
// become backslashes, as Win32 parsing would have made them.
std::wstring jalur_panjang(const JalurOS& jalur);

}  // namespace pelanto
