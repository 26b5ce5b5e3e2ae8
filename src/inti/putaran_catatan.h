#pragma once
// The support log's folder and its rotation. The log is `pelanto-vuzoz.log`; when the next
// line would take it past the limit (1 MiB) it becomes `pelanto-vuzoz.1.log`, the older ones
// move up to `.2` and `.3`, and the oldest goes. A reader can refuse the move: a viewer that
// holds the log open without sharing deletion (PowerShell's Get-Content -Wait, most .NET
// viewers) keeps it from being renamed for as long as it watches. The log then goes on
// growing past the limit up to a hard ceiling of twice the limit, and every later batch tries
// the rotation again first; only lines past the ceiling are lost. No file is ever written
// past the ceiling, so the four files together never pass eight times the limit.
//
// Several processes may write the same folder (a second start of the program, the headless
// host in tests). The rule: every write and every rotation happens with the folder's lock
// held, and a file is only ever appended to, opened afresh by name under that lock; so the
// size each writer sees is the true size, and no writer keeps appending to a file that another
// has already rotated away. A writer killed while writing can leave its last line cut short;
// the next writer ends that line before writing its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelanto {

inline constexpr std::uint64_t BATAS_BERKAS_CATATAN = 1024 * 1024;
// The ceiling of a log whose rotation is refused, as a multiple of the limit.
inline constexpr std::uint64_t KALI_BATAS_KERAS = 2;
inline constexpr int JUMLAH_BERKAS_LAMA = 3;

// `pelanto-vuzoz.log` for 0, `pelanto-vuzoz.{urutan}.log` for the older ones.
std::string nama_berkas_catatan(int urutan);

// The end of a file as a writer needs to see it.
struct UjungBerkas {
    std::uint64_t ukuran = 0;
    bool akhir_baris = true;  // empty, or its last byte is a line feed
};

enum class HasilGantiNama { ok, tidak_ada, gagal };

// The log folder of one writer. Names are file names inside the folder. The Windows one
// holds a named lock and works on the files by name; the tests' fake holds them in memory.
class FolderCatatan {
public:
    virtual ~FolderCatatan() = default;

    // Takes the folder's lock, waiting a bounded time for another writer (a process that died
    // holding it leaves it free). False: not taken, and nothing may be written now.
    virtual bool kunci() noexcept = 0;
    virtual void lepas() noexcept = 0;

    // The file's size and last byte; a missing file is empty. None: it cannot be read.
    virtual std::optional<UjungBerkas> periksa(std::string_view nama) noexcept = 0;
    // Appends every byte at the file's end, creating the file (and the folder) when missing.
    // False: some or none of the bytes may be there.
    virtual bool tambahkan(std::string_view nama, std::string_view isi) noexcept = 0;
    // Renames `dari` onto `ke`, replacing what `ke` held.
    virtual HasilGantiNama ganti_nama(std::string_view dari, std::string_view ke) noexcept = 0;
};

struct HasilTulis {
    std::size_t tertulis = 0;
    std::size_t hilang = 0;  // not written: no lock, an unreadable file, a failed write or rotation
};

// Writes `baris` (whole lines, each shorter than `batas_berkas`) in order, under the lock,
// rotating whenever the next line would take the log past `batas_berkas`. A line is written
// whole or counted lost. A rotation that cannot move the log aside is not tried again in this
// round: the lines go on into the log up to KALI_BATAS_KERAS times the limit, and those past
// it are lost.
HasilTulis tulis_berputar(FolderCatatan& folder, std::span<const std::string> baris,
                          std::uint64_t batas_berkas = BATAS_BERKAS_CATATAN);

}  // namespace pelanto
