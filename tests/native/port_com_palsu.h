#pragma once
// A COM-port seam for native tests: lists the ports it was given, opens with the outcome it
// is told, and records every open and every byte the port "took". An open port answers
// status requests from `jawab` (nothing where it gives none) and takes at most
// `bita_per_tawaran` bytes an offer (0: it has stopped taking), and holds what `antrean`
// says still to send.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "perangkat/port_com_os.h"

namespace pelanto {

class PortComPalsu final : public PortComOS {
public:
    struct Buka {
        unsigned nomor;
        std::uint32_t baud;
        std::chrono::milliseconds batas;
    };

    std::optional<std::vector<PortComTerpasang>> baca_port_com() override { return daftar; }

    BukaanCom buka_com(unsigned nomor, std::uint32_t baud, std::chrono::milliseconds batas) override {
        std::lock_guard<std::mutex> g(kunci);
        dibuka.push_back({nomor, baud, batas});
        if (akhir_buka.size() > 1 || (akhir_buka.size() == 1 && akhir_buka.front() != AkhirBukaCom::terbuka)) {
            const auto akhir = akhir_buka.front();
            if (akhir_buka.size() > 1) akhir_buka.erase(akhir_buka.begin());
            if (akhir != AkhirBukaCom::terbuka) return {akhir, nullptr};
        }
        diterima.emplace_back();
        return {AkhirBukaCom::terbuka, std::make_unique<Sambungan>(*this, diterima.size() - 1)};
    }

    std::mutex kunci;
    std::optional<std::vector<PortComTerpasang>> daftar = std::vector<PortComTerpasang>{};
    std::vector<AkhirBukaCom> akhir_buka{AkhirBukaCom::terbuka};  // one per open, the last repeated
    std::size_t bita_per_tawaran = 1 << 20;
    // What the port still holds to send at each look after the receipt's bytes, the last
    // repeated (none: the port failed); looked at `antrean_dilihat` times.
    std::vector<std::optional<std::uint64_t>> antrean{0};
    int antrean_dilihat = 0;
    std::map<std::uint8_t, std::uint8_t> jawab;  // DLE EOT n -> its reply, on the port that asked
    std::vector<Buka> dibuka;
    std::vector<std::vector<std::uint8_t>> diterima;  // what each open port took
    int ditutup = 0;

private:
    class Sambungan final : public SambunganCom {
    public:
        Sambungan(PortComPalsu& port, std::size_t ke) : port_(port), ke_(ke) {}
        ~Sambungan() override {
            std::lock_guard<std::mutex> g(port_.kunci);
            ++port_.ditutup;
        }
        bool kirim(std::span<const std::uint8_t> bita) override { return tawarkan(bita, {}) == long(bita.size()); }
        std::optional<std::vector<std::uint8_t>> terima(Waktu) override {
            std::vector<std::uint8_t> isi;
            isi.swap(antre_);
            return isi;
        }
        long long tawarkan(std::span<const std::uint8_t> potongan, Waktu) override {
            std::lock_guard<std::mutex> g(port_.kunci);
            const auto n = std::min(potongan.size(), port_.bita_per_tawaran);
            auto& d = port_.diterima[ke_];
            d.insert(d.end(), potongan.begin(), potongan.begin() + static_cast<long>(n));
            if (potongan.size() == 3 && potongan[0] == 0x10 && potongan[1] == 0x04)
                if (auto j = port_.jawab.find(potongan[2]); j != port_.jawab.end()) antre_.push_back(j->second);
            return static_cast<long long>(n);
        }

        std::optional<std::uint64_t> antrean_kirim() override {
            std::lock_guard<std::mutex> g(port_.kunci);
            const auto n = port_.antrean[std::min<std::size_t>(port_.antrean_dilihat, port_.antrean.size() - 1)];
            ++port_.antrean_dilihat;
            return n;
        }

    private:
        PortComPalsu& port_;
        std::size_t ke_;
        std::vector<std::uint8_t> antre_;
    };
};

}  // namespace pelanto
