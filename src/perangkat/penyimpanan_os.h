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

    // Creates or truncates the file, writes every byte and has it on disk (flushed) before
    // answering true. A failure may leave the file half written; nothing else is touched.
    virtual bool tulis_sementara(const JalurOS& jalur, std::span<const std::uint8_t> data) = 0;

    // Renames `dari` onto `ke` in one step, replacing a file that is there, also one that a
    // reader holds open (where Windows cannot replace an open file, the rename is tried again
    // for a few tens of milliseconds, until the reader has closed it). False when Windows
    // refuses; `ke` then holds what it held.
    virtual bool ganti_nama(const JalurOS& dari, const JalurOS& ke) = 0;

    // Deletes the file, also one with the read-only attribute.
    virtual StatusBerkas hapus_berkas(const JalurOS& jalur) = 0;
};

}  // namespace pelanto
