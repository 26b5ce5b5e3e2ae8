#pragma once
// Following spooler jobs from the moment each was handed to the spooler until it has left
// the queue after printing, or until its time is up: then the job is deleted, so that a
// receipt that did not come out in time never comes out hours later. One follower looks at
// every job on that job's own schedule; no thread waits for a single job.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// The most jobs one follower holds at once. A receipt past it is refused before anything is
// printed (PESAN_TERLALU_BANYAK_DIIKUTI): a queue this long is a printer that has stopped.
inline constexpr std::size_t BATAS_DIIKUTI = 256;
extern const char* const PESAN_TERLALU_BANYAK_DIIKUTI;

enum class AkhirIkuti {
    tercetak,          // it left the queue (or was marked printed, or sent whole to the printer)
    dibatalkan,        // still in the queue at the limit and deleted
    mungkin_tercetak,  // still in the queue at the limit and the delete was refused
    dihapus,           // deleted by someone else before it printed
};

// Whether this process is following job `id` of printer `nama` at this moment (from just
// after its document was started until its follower has its outcome). The queue cleaner
// leaves such a job to its follower, which deletes it at its own limit and says so. Safe
// from any thread.
bool sedang_diikuti(const std::u16string& nama, std::uint32_t id);

// Marks one job as followed for the life of the object (sedang_diikuti).
class TandaDiikuti {
public:
    TandaDiikuti(std::u16string nama, std::uint32_t id);
    ~TandaDiikuti();
    TandaDiikuti(const TandaDiikuti&) = delete;
    TandaDiikuti& operator=(const TandaDiikuti&) = delete;

private:
    struct Posisi;
    std::unique_ptr<Posisi> posisi_;
};

// The follower's bookkeeping and decisions, driven by whoever owns it: ikuti() adds a job
// (any thread), putar() makes every look that is due at the time it is given, on the
// caller's thread, and reports each outcome through the job's own callback, outside the
// follower's lock. Time is what the caller says it is, so a test drives it step by step.
class PengikutPekerjaan {
public:
    using Selesai = std::function<void(AkhirIkuti)>;

    explicit PengikutPekerjaan(std::size_t batas_jumlah = BATAS_DIIKUTI);
    ~PengikutPekerjaan();  // jobs still held are dropped, their callbacks not run
    PengikutPekerjaan(const PengikutPekerjaan&) = delete;
    PengikutPekerjaan& operator=(const PengikutPekerjaan&) = delete;

    // A place for one more job, taken before its document is written; none when
    // `batas_jumlah` jobs are held or promised. Give it back unused by destroying it.
    class Tempat;
    std::unique_ptr<Tempat> pesan_tempat();

    // Follows job `id` of printer `nama` (its mark, made before the document ended, moves
    // in) from `sekarang`, the first look at once, until `batas`. `selesai` runs exactly
    // once, from putar() or lepas_semua().
    void ikuti(std::unique_ptr<Tempat> tempat, std::unique_ptr<TandaDiikuti> tanda, PrinterOS& printer,
               std::u16string nama, std::uint32_t id, JamTunggu::Waktu sekarang, JamTunggu::Waktu batas, Selesai selesai);

    // Looks at every job whose turn has come by `sekarang`. Whatever state a job is in
    // (waiting behind others, paused, offline, out of paper, in error, printing) it is left
    // alone until its limit: the cashier may fix the printer in time. A job gone from the
    // queue printed, unless it was last seen being deleted, or last seen not printing and
    // held (paused itself, or its printer now reads as unable to print): then someone
    // deleted it. A read that fails is looked at again at the next turn; a job never read
    // is deleted at the limit all the same. Answers the time of the next turn, none when it
    // holds no job. With `printer`, only that printer's jobs are looked at and counted.
    std::optional<JamTunggu::Waktu> putar(JamTunggu::Waktu sekarang, const std::u16string* printer = nullptr);

    // The printers of the jobs held, each once.
    std::vector<std::u16string> printer_diikuti() const;

    // Every job still followed, handed back unfinished (their callbacks not run), for the
    // end of the program.
    struct Tertinggal {
        PrinterOS* printer;
        std::u16string nama;
        std::uint32_t id;
        Selesai selesai;
    };
    std::vector<Tertinggal> lepas_semua();

    std::size_t jumlah() const;

    struct Pekerjaan;  // one followed job

private:
    friend class Tempat;
    const std::size_t batas_jumlah_;
    mutable std::mutex kunci_;
    std::size_t dipesan_ = 0;  // places taken, by jobs held or about to be
    std::vector<std::unique_ptr<Pekerjaan>> daftar_;
};

class PengikutPekerjaan::Tempat {
public:
    explicit Tempat(PengikutPekerjaan& p) : pengikut_(p) {}
    ~Tempat();
    Tempat(const Tempat&) = delete;
    Tempat& operator=(const Tempat&) = delete;

private:
    PengikutPekerjaan& pengikut_;
};

// The process's follower, with a lane (a thread) for each printer that has jobs: a lane
// sleeps until its printer's next job's turn or a new job, and ends when its printer has no
// job left. A spooler call that hangs (a shared printer whose PC is off) holds up only the
// jobs of its own printer; every other printer's jobs are looked at, deleted at their limits
// and answered on time. berhenti() (the end of the program) ends the lanes and hands back
// what they still held. Built the first time it is needed.
class JalurPengikut {
public:
    JalurPengikut() = default;
    ~JalurPengikut();
    JalurPengikut(const JalurPengikut&) = delete;
    JalurPengikut& operator=(const JalurPengikut&) = delete;

    PengikutPekerjaan& pengikut() { return pengikut_; }
    // Wakes the lanes after a job was added (ikuti), starting one for a printer that has none.
    void bangunkan();
    // Ends every lane (waiting for each, a lane inside a spooler call until the call
    // returns) and hands back every job still held. Later jobs are not followed.
    std::vector<PengikutPekerjaan::Tertinggal> berhenti();

    // Lanes running now; for tests.
    std::size_t jumlah_lajur();

private:
    struct Lajur;
    void putaran(std::shared_ptr<Lajur> lajur);

    PengikutPekerjaan pengikut_;
    std::mutex kunci_;
    std::condition_variable bangun_;
    bool berhenti_ = false;
    std::vector<std::shared_ptr<Lajur>> lajur_;
};

JalurPengikut& jalur_pengikut_proses();

// Follows one job to its end on the calling thread with the clock `jam` (a follower of its
// own, waiting between turns with jam.tunggu_sampai).
AkhirIkuti ikuti_pekerjaan(PrinterOS& printer, const std::u16string& nama, std::uint32_t id, JamTunggu::Waktu batas,
                           JamTunggu& jam);

}  // namespace pelanto
