#pragma once
// The operating-system side of the secure store: the known folder, folders, the user-bound
// data protection and the value files. The store's logic (test order, messages, paths) lives
// in the core; an implementation only does what each call names and reports the outcome.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelanto {

// A Windows path as UTF-16, exactly as Windows reports it (a user folder may hold any UTF-16,
// so the core never converts it). Components are joined with a backslash.
using JalurOS = std::u16string;

using Bita = std::vector<std::uint8_t>;

// The outcome of a file operation. `tidak_ditemukan` is kept apart only where the store
// answers it differently: Windows reported the file or its path as not found.
enum class StatusBerkas { ok, tidak_ditemukan, gagal };

struct IsiBerkas {
    StatusBerkas status = StatusBerkas::gagal;
    Bita isi;  // the whole file when `status` is ok
};

class PenyimpananOS {
public:
    virtual ~PenyimpananOS() = default;

    // The current user's local application data folder; none when Windows cannot report it.
    virtual std::optional<JalurOS> folder_data_lokal() = 0;

    // Creates the folder and every missing folder above it. True when the folder exists
    // afterwards, also when it existed already or another caller made it at the same moment;
    // false for anything else (a file in the way, no right to create, a full or read-only disk).
    virtual bool buat_folder(const JalurOS& jalur) = 0;

    // Protects the bytes for the current Windows user account, without any UI; none when
    // Windows refuses.
    virtual std::optional<Bita> lindungi(std::span<const std::uint8_t> data) = 0;
    // The reverse; none when the block was protected by another account or machine, or is
    // damaged, cut short or empty.
    virtual std::optional<Bita> buka_lindungan(std::span<const std::uint8_t> data) = 0;

    // Reads the whole file, opened with reading, writing and deletion shared.
    virtual IsiBerkas baca_berkas(const JalurOS& jalur) = 0;

    // Replaces the file `tujuan` by a whole new content, through the temporary file
    // `sementara`, which this one call owns from its creation to its rename: it creates or
    // truncates `sementara`, writes every byte, has it on disk (flushed) and renames it onto
    // `tujuan` in one step, replacing a file that is there, also one that a reader holds open.
    // No other call, in this process or another, can open `sementara` meanwhile; one that
    // finds it owned waits for its turn, and so does a rename that Windows refuses while a
    // reader holds `tujuan` open, for about two seconds in all. False when Windows refuses or
    // the turn does not come: `tujuan` then holds what it held, and `sementara` may be left
    // written in part, for the next call to truncate.
    virtual bool tulis_lalu_ganti_nama(const JalurOS& sementara, const JalurOS& tujuan,
                                       std::span<const std::uint8_t> data) = 0;

    // Deletes the file, also one with the read-only attribute. While a save still holds the
    // file it has just renamed into place, the delete waits for it, for about two seconds.
    virtual StatusBerkas hapus_berkas(const JalurOS& jalur) = 0;
};

}  // namespace pelanto
