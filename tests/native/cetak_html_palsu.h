#pragma once
// A print view for native tests: records every request and keeps its callback, so the test
// plays the window's thread and ends each one as it chooses (or drops it uncalled).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "perangkat/cetak_html_os.h"

namespace pelanto {

class CetakHtmlPalsu final : public CetakHtmlOS {
public:
    void gambar(PermintaanGambar permintaan, std::function<void(HasilGambar)> selesai) override {
        std::lock_guard<std::mutex> g(kunci);
        gambar_diminta.push_back(std::move(permintaan));
        selesai_gambar.push_back(std::move(selesai));
        ada.notify_all();
    }
    void cetak_driver(PermintaanDriver permintaan, std::function<void(AkhirDriver)> selesai) override {
        std::lock_guard<std::mutex> g(kunci);
        driver_diminta.push_back(std::move(permintaan));
        selesai_driver.push_back(std::move(selesai));
        ada.notify_all();
    }

    // Waits until this many requests of both kinds together have come (false after 20 s).
    bool tunggu(std::size_t jumlah) {
        std::unique_lock<std::mutex> g(kunci);
        return ada.wait_for(g, std::chrono::seconds(20),
                            [&] { return gambar_diminta.size() + driver_diminta.size() >= jumlah; });
    }

    std::mutex kunci;
    std::condition_variable ada;
    std::vector<PermintaanGambar> gambar_diminta;
    std::vector<std::function<void(HasilGambar)>> selesai_gambar;
    std::vector<PermintaanDriver> driver_diminta;
    std::vector<std::function<void(AkhirDriver)>> selesai_driver;
};

}  // namespace pelanto
