#pragma once
// A fake clock for the waits of network and port deliveries: time moves only when it is
// waited on (or a test moves it), so the stall and whole-job bounds run in no time.

#include <algorithm>
#include <chrono>

#include "perangkat/jam_tunggu.h"

namespace pelanto {

class JamLangkah final : public JamTunggu {
public:
    Waktu sekarang() override { return t; }
    void tunggu_sampai(Waktu saat) override { t = std::max(t, saat); }
    const Waktu awal = Waktu{} + std::chrono::hours(1);
    Waktu t = awal;
};

}  // namespace pelanto
