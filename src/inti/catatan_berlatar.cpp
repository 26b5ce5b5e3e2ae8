/*
 * Moves events from any calling thread to one writing thread. catat appends to antrean_ under
 * mutex_; jalankan swaps out the whole queue, formats and writes it with the mutex released, then
 * takes the mutex again to update the counts and wake waiters. tuntaskan compares two growing
 * counts, diterima_ and dituntaskan_, rather than looking at the queue, which is already empty
 * while a batch is being written. Setting berhenti_ refuses new events, but the thread returns
 * only once the queue is drained.
 */
#include "inti/catatan_berlatar.h"

#include "inti/peristiwa_catatan.h"

namespace pelanto {

CatatanBerlatar::CatatanBerlatar(std::unique_ptr<FolderCatatan> folder, JamCatatan jam, WaktuCatatan setempat,
                                 Pengaturan pengaturan)
    : folder_(std::move(folder)), jam_(std::move(jam)), setempat_(std::move(setempat)), pengaturan_(pengaturan) {
    try {
        antrean_.reserve(pengaturan_.kapasitas_antrean);
        utas_ = std::thread([this] { jalankan(); });
        // Set without the mutex: only catat reads it, and no caller has the object before the
        // constructor ends.
        berjalan_ = true;
    } catch (...) {
        // No thread (or no memory for the queue): every event is dropped and counted.
    }
}

CatatanBerlatar::~CatatanBerlatar() {
    {
        // Setting the flag under the mutex keeps it from falling between the thread's test and its
        // sleep, where the wake-up would be missed.
        std::lock_guard<std::mutex> g(mutex_);
        berhenti_ = true;
    }
    ada_kerja_.notify_one();
    if (utas_.joinable()) utas_.join();
}

void CatatanBerlatar::catat(std::string_view peristiwa) noexcept {
    try {
        // The clock is read and the text copied before locking, to hold the mutex briefly; two
        // threads may therefore queue in a different order from their times.
        Antrean isi{jam_(), std::string(peristiwa)};
        bool kosong;
        {
            std::lock_guard<std::mutex> g(mutex_);
            if (!berjalan_ || berhenti_ || antrean_.size() >= pengaturan_.kapasitas_antrean) {
                ++hilang_total_;
                ++hilang_belum_dilaporkan_;
                return;
            }
            kosong = antrean_.empty();
            antrean_.push_back(std::move(isi));
            ++diterima_;
        }
        // The thread is woken only when it may be asleep: it takes the whole queue each time.
        if (kosong) ada_kerja_.notify_one();
    } catch (...) {
        try {
            std::lock_guard<std::mutex> g(mutex_);
            ++hilang_total_;
            ++hilang_belum_dilaporkan_;
        } catch (...) {
        }
    }
}

bool CatatanBerlatar::tuntaskan(std::chrono::milliseconds batas) noexcept {
    try {
        std::unique_lock<std::mutex> g(mutex_);
        // Fixed once, so events logged during the wait do not prolong it.
        const std::uint64_t sasaran = diterima_;
        return selesai_kerja_.wait_for(g, batas, [&] { return dituntaskan_ >= sasaran; });
    } catch (...) {
        return false;
    }
}

std::uint64_t CatatanBerlatar::hilang() const {
    std::lock_guard<std::mutex> g(mutex_);
    return hilang_total_;
}

bool CatatanBerlatar::hentikan(std::chrono::milliseconds batas) noexcept {
    // On a timeout berhenti_ stays unset, and the log goes on accepting events.
    if (!tuntaskan(batas)) return false;
    try {
        {
            std::lock_guard<std::mutex> g(mutex_);
            berhenti_ = true;
        }
        ada_kerja_.notify_one();
        // The queue is empty and stays so: the thread only has to wake and return.
        if (utas_.joinable()) utas_.join();
        return true;
    } catch (...) {
        return false;
    }
}

void CatatanBerlatar::jalankan() noexcept {
    std::vector<Antrean> kerja;
    std::vector<std::string> baris;
    kerja.reserve(pengaturan_.kapasitas_antrean);
    baris.reserve(pengaturan_.kapasitas_antrean + 1);
    std::unique_lock<std::mutex> g(mutex_);
    for (;;) {
        ada_kerja_.wait(g, [&] { return berhenti_ || !antrean_.empty(); });
        if (antrean_.empty()) return;  // stopping, and everything is written
        // Callers get back the emptied vector with its reserved capacity, so pushing below the
        // limit does not reallocate.
        kerja.swap(antrean_);
        const std::uint64_t dilaporkan = hilang_belum_dilaporkan_;
        hilang_belum_dilaporkan_ = 0;
        g.unlock();

        // The loss goes first, with the time of the first event after it; a report that does
        // not reach the file stays owed.
        bool dilaporkan_tertulis = dilaporkan == 0;
        HasilTulis hasil;
        try {
            if (dilaporkan > 0) {
                baris.assign(1, baris_catatan(setempat_(kerja.front().waktu), peristiwa_hilang(dilaporkan)));
                dilaporkan_tertulis = tulis_berputar(*folder_, baris, pengaturan_.batas_berkas).tertulis == 1;
            }
            baris.clear();
            for (const auto& k : kerja) baris.push_back(baris_catatan(setempat_(k.waktu), k.peristiwa));
            hasil = tulis_berputar(*folder_, baris, pengaturan_.batas_berkas);
        } catch (...) {
            hasil.tertulis = 0;
            hasil.hilang = kerja.size();
        }
        const std::uint64_t jumlah = kerja.size();
        // Must be empty before the next swap, or these events would return to the queue and be
        // written again.
        kerja.clear();

        g.lock();
        hilang_total_ += hasil.hilang;
        // Added, not assigned, as catat may have counted drops meanwhile. With 3 owed, a failed
        // report and 2 events lost from the batch, 5 are added.
        hilang_belum_dilaporkan_ += hasil.hilang + (dilaporkan_tertulis ? 0 : dilaporkan);
        // Lost events count as finished too; otherwise tuntaskan would wait out its whole bound
        // for them.
        dituntaskan_ += jumlah;
        selesai_kerja_.notify_all();
    }
}

}  // namespace pelanto
