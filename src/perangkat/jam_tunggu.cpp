/*
 * Reads the time and sleeps on the same steady clock, so changing the system's date does not shift
 * a deadline.
 */
#include "perangkat/jam_tunggu.h"

#include <thread>

namespace pelanto {
namespace {

class JamNyata final : public JamTunggu {
public:
    Waktu sekarang() override { return std::chrono::steady_clock::now(); }
    void tunggu_sampai(Waktu saat) override { std::this_thread::sleep_until(saat); }
};

}  // namespace

JamTunggu& jam_nyata() {
    static JamNyata jam;
    return jam;
}

}  // namespace pelanto
