#pragma once
// The support log that writes in the background: a caller only reads the clock and queues
// the event's text; one thread of the log's own formats the lines and writes them to the
// folder (rotating as it goes). The queue is bounded: an event that finds it full is dropped
// and counted, and the next lines that reach the file say how many were lost.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "inti/baris_catatan.h"
#include "inti/catatan.h"
#include "inti/putaran_catatan.h"

namespace pelanto {

// The moment now as a number that only grows with time (UTC ticks, say); called on the logging
// thread, so it must be cheap and must not throw.
using JamCatatan = std::function<std::int64_t()>;
// That moment as local time with its offset; called on the log's own thread, where reading the
// time zone may take its time.
using WaktuCatatan = std::function<WaktuSetempat(std::int64_t)>;

class CatatanBerlatar final : public Catatan {
public:
    struct Pengaturan {
        std::size_t kapasitas_antrean = 1024;  // events waiting at most
        std::uint64_t batas_berkas = BATAS_BERKAS_CATATAN;
    };

    // Starts the writing thread. A log whose thread cannot start drops every event.
    CatatanBerlatar(std::unique_ptr<FolderCatatan> folder, JamCatatan jam, WaktuCatatan setempat,
                    Pengaturan pengaturan);
    CatatanBerlatar(std::unique_ptr<FolderCatatan> folder, JamCatatan jam, WaktuCatatan setempat)
        : CatatanBerlatar(std::move(folder), std::move(jam), std::move(setempat), Pengaturan{}) {}
    // Writes what is queued, then ends the thread.
    ~CatatanBerlatar() override;
    CatatanBerlatar(const CatatanBerlatar&) = delete;
    CatatanBerlatar& operator=(const CatatanBerlatar&) = delete;

    void catat(std::string_view peristiwa) noexcept override;
    bool tuntaskan(std::chrono::milliseconds batas) noexcept override;
    bool hentikan(std::chrono::milliseconds batas) noexcept override;

    // Events lost so far: dropped at a full queue, or not written to the folder.
    std::uint64_t hilang() const;

private:
    struct Antrean {
        std::int64_t waktu;
        std::string peristiwa;
    };
    void jalankan() noexcept;

    const std::unique_ptr<FolderCatatan> folder_;
    const JamCatatan jam_;
    const WaktuCatatan setempat_;
    const Pengaturan pengaturan_;

    mutable std::mutex mutex_;
    std::condition_variable ada_kerja_;
    std::condition_variable selesai_kerja_;
    std::vector<Antrean> antrean_;
    std::uint64_t hilang_total_ = 0;
    std::uint64_t hilang_belum_dilaporkan_ = 0;
    std::uint64_t diterima_ = 0;  // events queued so far
    std::uint64_t dituntaskan_ = 0;  // of those, written or lost
    bool berhenti_ = false;
    bool berjalan_ = false;
    std::thread utas_;
};

}  // namespace pelanto
