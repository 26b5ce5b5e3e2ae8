#pragma once
// Following one spooler job from the moment it was handed to the spooler until it has left
// the queue after printing, or until its time is up: then the job is deleted, so that a
// receipt that did not come out in time never comes out hours later.

#include <chrono>
#include <cstdint>
#include <string>

#include "perangkat/jam_tunggu.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// The JOB_STATUS_* flags the follower and the queue cleaner read (JOB_INFO_1W::Status).
namespace bendera_pekerjaan {
inline constexpr std::uint32_t DIJEDA = 0x1;
inline constexpr std::uint32_t GALAT = 0x2;
inline constexpr std::uint32_t DIHAPUS_SEDANG = 0x4;  // DELETING
inline constexpr std::uint32_t DITULIS = 0x8;         // SPOOLING: its document is still being written
inline constexpr std::uint32_t MENCETAK = 0x10;       // PRINTING
inline constexpr std::uint32_t OFFLINE = 0x20;
inline constexpr std::uint32_t KERTAS_HABIS = 0x40;
inline constexpr std::uint32_t TERCETAK = 0x80;       // PRINTED
inline constexpr std::uint32_t DIHAPUS = 0x100;       // DELETED
inline constexpr std::uint32_t SELESAI = 0x1000;      // COMPLETE: every byte went to the printer
}  // namespace bendera_pekerjaan

// The first look comes at once; the gap between looks then doubles from JEDA_AWAL up to
// JEDA_MAKS, and the last look is made exactly at the limit. A job that waits costs about
// one spooler read a second.
inline constexpr std::chrono::milliseconds JEDA_AWAL{100};
inline constexpr std::chrono::milliseconds JEDA_MAKS{1'000};

enum class AkhirIkuti {
    tercetak,          // it left the queue (or was marked printed, or sent whole to the printer)
    dibatalkan,        // still in the queue at the limit and deleted; or deleted by someone else
    mungkin_tercetak,  // still in the queue at the limit and the delete was refused
};

// Whether this process is following job `id` of printer `nama` at this moment (inside
// ikuti_pekerjaan). The queue cleaner leaves such a job to its follower, which deletes it at
// its own limit and says so; deleted under it, the follower would see it gone and report it
// printed. Safe from any thread.
bool sedang_diikuti(const std::u16string& nama, std::uint32_t id);

// Follows job `id` of printer `nama` until `batas`. Whatever state the job is in (waiting
// behind others, paused, offline, out of paper, in error, printing) it is left alone until
// the limit: the cashier may fix the printer in time. A job gone from the queue printed,
// unless it was last seen being deleted. A read that fails is looked at again at the next
// turn; a job never read is deleted at the limit all the same.
AkhirIkuti ikuti_pekerjaan(PrinterOS& printer, const std::u16string& nama, std::uint32_t id, JamTunggu::Waktu batas,
                           JamTunggu& jam);

}  // namespace pelanto
