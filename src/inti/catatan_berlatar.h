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

// The local time now; called on the logging thread, so it must be cheap and never throw.
using JamCatatan = std::function<WaktuSetempat()>;

class CatatanBerlatar final : public Catatan {
public:
    struct Pengaturan {
        std::size_t kapasitas_antrean = 1024;  // events waiting at most
        std::uint64_t batas_berkas = BATAS_BERKAS_CATATAN;
    };

    // Starts the writing thread. A log whose thread cannot start drops every event.
    CatatanBerlatar(std::unique_ptr<FolderCatatan> folder, JamCatatan jam, Pengaturan pengaturan);
    CatatanBerlatar(std::unique_ptr<FolderCatatan> folder, JamCatatan jam)
        : CatatanBerlatar(std::move(folder), std::move(jam), Pengaturan{}) {}
    // Writes what is queued, then ends the thread.
    ~CatatanBerlatar() override;
    CatatanBerlatar(const CatatanBerlatar&) = delete;
    CatatanBerlatar& operator=(const CatatanBerlatar&) = delete;

    void catat(std::string_view peristiwa) noexcept override;
    bool tuntaskan(std::chrono::milliseconds batas) noexcept override;

    // Events lost so far: dropped at a full queue, or not written to the folder.
    std::uint64_t hilang() const;

private:
    struct Antrean {
        WaktuSetempat waktu;
        std::string peristiwa;
    };
    void jalankan() noexcept;

    const std::unique_ptr<FolderCatatan> folder_;
    const JamCatatan jam_;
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
