#pragma once
// The blocking pool: printer enumeration and delivery run here, so a dead network printer
// never holds up a worker. It grows on demand up to a bound (beyond it, jobs wait in line)
// and threads that stay idle retire.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "inti/tugas_sekali.h"

namespace pelanto {

class KolamBlokir {
public:
    explicit KolamBlokir(unsigned batas_utas = 64,
                         std::chrono::milliseconds masa_diam = std::chrono::seconds(10));
    ~KolamBlokir();  // runs what is queued, then waits for every thread to end
    KolamBlokir(const KolamBlokir&) = delete;
    KolamBlokir& operator=(const KolamBlokir&) = delete;

    // False when the job could not be started: it is released unrun, and whatever it owns
    // (a responder) reports that it did not run to its end.
    bool kirim(TugasSekali tugas);

    unsigned jumlah_utas() const;

private:
    void putaran();

    const unsigned batas_;
    const std::chrono::milliseconds masa_diam_;
    mutable std::mutex kunci_;
    std::condition_variable ada_tugas_;
    std::condition_variable utas_habis_;
    std::deque<TugasSekali> antrean_;
    unsigned jumlah_ = 0;
    unsigned menganggur_ = 0;
    bool berhenti_ = false;
};

}  // namespace pelanto
