#pragma once
// An in-memory stand-in for the store's Windows side: folders and files in maps, a
// "protection" that only marks the bytes, a switch per step to make it fail, and a log of the
// calls in order. Safe to call from several threads.

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "perangkat/penyimpanan_os.h"

namespace pelanto {

// The test paths are ASCII; the log shows them as plain text.
inline std::string teks_jalur(const JalurOS& jalur) { return std::string(jalur.begin(), jalur.end()); }
inline JalurOS jalur_os(std::string_view teks) { return JalurOS(teks.begin(), teks.end()); }

class PenyimpananPalsu final : public PenyimpananOS {
public:
    static constexpr std::uint8_t TANDA = 0xD7;  // what "protection" puts in front

    // The state, read and set by tests between calls.
    std::optional<JalurOS> dasar = jalur_os("C:\\Users\\kasir\\AppData\\Local");
    std::set<JalurOS> folder;
    std::map<JalurOS, Bita> berkas;
    bool gagal_folder = false, gagal_lindungi = false, gagal_tulis = false, gagal_ganti = false;
    std::optional<StatusBerkas> paksa_baca, paksa_hapus;  // answered in place of the real outcome
    std::vector<std::string> log;

    // For the concurrency test: each save lingers between the write of its temporary file and
    // the rename, and a second write of the same file meanwhile is counted.
    std::chrono::microseconds jeda{0};
    int tumpang_tindih = 0;

    static Bita terlindung(std::string_view teks) {
        Bita b{TANDA};
        b.insert(b.end(), teks.begin(), teks.end());
        return b;
    }

    std::optional<JalurOS> folder_data_lokal() override {
        std::lock_guard<std::mutex> g(kunci_);
        log.push_back("folder_data_lokal");
        return dasar;
    }
    bool buat_folder(const JalurOS& jalur) override {
        std::lock_guard<std::mutex> g(kunci_);
        log.push_back("buat_folder " + teks_jalur(jalur));
        if (gagal_folder) return false;
        folder.insert(jalur);
        return true;
    }
    std::optional<Bita> lindungi(std::span<const std::uint8_t> data) override {
        std::lock_guard<std::mutex> g(kunci_);
        log.push_back("lindungi " + std::to_string(data.size()));
        if (gagal_lindungi) return std::nullopt;
        Bita b{TANDA};
        b.insert(b.end(), data.begin(), data.end());
        return b;
    }
    std::optional<Bita> buka_lindungan(std::span<const std::uint8_t> data) override {
        std::lock_guard<std::mutex> g(kunci_);
        log.push_back("buka_lindungan " + std::to_string(data.size()));
        if (data.empty() || data[0] != TANDA) return std::nullopt;
        return Bita(data.begin() + 1, data.end());
    }
    IsiBerkas baca_berkas(const JalurOS& jalur) override {
        std::lock_guard<std::mutex> g(kunci_);
        log.push_back("baca " + teks_jalur(jalur));
        if (paksa_baca) return {*paksa_baca, {}};
        auto it = berkas.find(jalur);
        if (it == berkas.end()) return {StatusBerkas::tidak_ditemukan, {}};
        return {StatusBerkas::ok, it->second};
    }
    bool tulis_lalu_ganti_nama(const JalurOS& sementara, const JalurOS& tujuan,
                               std::span<const std::uint8_t> data) override {
        {
            std::lock_guard<std::mutex> g(kunci_);
            log.push_back("tulis_ganti " + teks_jalur(sementara) + " -> " + teks_jalur(tujuan));
            if (gagal_tulis) {
                berkas[sementara] = Bita{1, 2, 3};  // half written
                return false;
            }
            if (!sedang_disimpan_.insert(sementara).second) ++tumpang_tindih;
            berkas[sementara] = Bita(data.begin(), data.end());
        }
        std::this_thread::sleep_for(jeda);
        std::lock_guard<std::mutex> g(kunci_);
        sedang_disimpan_.erase(sementara);
        if (gagal_ganti) return false;  // written whole, never renamed
        berkas[tujuan] = std::move(berkas[sementara]);
        berkas.erase(sementara);
        return true;
    }
    StatusBerkas hapus_berkas(const JalurOS& jalur) override {
        std::lock_guard<std::mutex> g(kunci_);
        log.push_back("hapus " + teks_jalur(jalur));
        if (paksa_hapus) return *paksa_hapus;
        return berkas.erase(jalur) ? StatusBerkas::ok : StatusBerkas::tidak_ditemukan;
    }

private:
    std::mutex kunci_;
    std::set<JalurOS> sedang_disimpan_;
};

}  // namespace pelanto
