#pragma once
// A printer seam for native tests: hands out a list it was given, ends every job the way it
// is told to, and records every call so a test can prove what was (not) touched.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "perangkat/printer_os.h"

namespace pelanto {

class PrinterPalsu final : public PrinterOS {
public:
    struct Cetakan {
        std::u16string nama;
        std::vector<std::uint8_t> data;
    };
    struct Kiriman {
        std::array<std::uint8_t, 4> alamat;
        std::uint16_t port;
        std::vector<std::uint8_t> data;
    };

    PrinterPalsu() = default;
    explicit PrinterPalsu(std::vector<std::u16string> daftar) : daftar(std::move(daftar)) {}

    std::optional<std::vector<std::u16string>> baca_nama_printer() override {
        std::lock_guard<std::mutex> g(kunci);
        ++jumlah_baca;
        if (saat_baca) saat_baca();
        return daftar;
    }
    AkhirSpooler cetak_raw(const std::u16string& nama, std::span<const std::uint8_t> data) override {
        {
            std::lock_guard<std::mutex> g(kunci);
            cetakan.push_back({nama, {data.begin(), data.end()}});
        }
        if (saat_cetak) saat_cetak();  // outside the lock: it may wait for another call
        return akhir_spooler;
    }
    AkhirJaringan kirim_tcp(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                            std::span<const std::uint8_t> data) override {
        std::lock_guard<std::mutex> g(kunci);
        kiriman.push_back({alamat, port, {data.begin(), data.end()}});
        return akhir_jaringan;
    }

    bool tak_tersentuh() {
        std::lock_guard<std::mutex> g(kunci);
        return cetakan.empty() && kiriman.empty();
    }

    std::mutex kunci;
    std::optional<std::vector<std::u16string>> daftar = std::vector<std::u16string>{};
    AkhirSpooler akhir_spooler = AkhirSpooler::terkirim;
    AkhirJaringan akhir_jaringan = AkhirJaringan::terkirim;
    std::function<void()> saat_baca;   // runs inside each list read (may throw)
    std::function<void()> saat_cetak;  // runs inside each spooler job (may throw or wait)
    int jumlah_baca = 0;
    std::vector<Cetakan> cetakan;
    std::vector<Kiriman> kiriman;
};

}  // namespace pelanto
