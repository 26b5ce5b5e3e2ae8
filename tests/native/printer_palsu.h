#pragma once
// A printer seam for native tests: hands out a list it was given, ends every job the way it
// is told to, reads the spooler state it was given, makes status connections with the
// factory it was given, answers job reads, deletes and queue lists from what it was given,
// and records every call so a test can prove what was (not) touched.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "perangkat/printer_os.h"
#include "port_com_palsu.h"

namespace pelanto {

// A status connection that answers from a script: every request sent is recorded and handed
// to `saat_kirim`, which may queue what the printer "sends"; `terima` hands out the queue
// one entry at a time (an entry of none is the printer closing) and nothing once it is
// empty. It records every deadline it is given and marks `ditutup` when destroyed.
class SambunganPalsu final : public SambunganStatus {
public:
    using Isi = std::optional<std::vector<std::uint8_t>>;
    explicit SambunganPalsu(std::shared_ptr<bool> ditutup = std::make_shared<bool>(false)) : ditutup(std::move(ditutup)) {}
    ~SambunganPalsu() override { *ditutup = true; }

    bool kirim(std::span<const std::uint8_t> bita) override {
        terkirim.emplace_back(bita.begin(), bita.end());
        if (!kirim_berhasil) return false;
        if (saat_kirim) saat_kirim(*this, terkirim.back());
        return true;
    }
    Isi terima(Waktu batas) override {
        batas_terima.push_back(batas);
        if (batas_luar) batas_luar->push_back(batas);
        if (antre.empty()) return std::vector<std::uint8_t>{};
        const bool tutup = !antre.front().has_value();
        std::vector<std::uint8_t> isi;
        if (!tutup) isi = *antre.front();
        antre.erase(antre.begin());
        if (tutup) return std::nullopt;
        return isi;
    }

    std::shared_ptr<bool> ditutup;
    bool kirim_berhasil = true;
    std::function<void(SambunganPalsu&, const std::vector<std::uint8_t>&)> saat_kirim;
    std::vector<Isi> antre;
    std::vector<std::vector<std::uint8_t>> terkirim;
    std::vector<Waktu> batas_terima;
    std::vector<Waktu>* batas_luar = nullptr;  // a copy of the deadlines that outlives the connection
};

// A printer that answers DLE EOT n with balasan[n] (nothing where none is given).
inline auto jawab_dle_eot(std::map<std::uint8_t, std::vector<std::uint8_t>> balasan) {
    return [balasan = std::move(balasan)](SambunganPalsu& s, const std::vector<std::uint8_t>& minta) {
        if (minta.size() != 3 || minta[0] != 0x10 || minta[1] != 0x04) return;
        if (auto b = balasan.find(minta[2]); b != balasan.end()) s.antre.push_back(b->second);
    };
}

class PrinterPalsu final : public PrinterOS {
public:
    struct Cetakan {
        std::u16string nama;
        std::vector<std::uint8_t> data;
        bool berid = false;  // made by cetak_raw_berid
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

    BacaanSpooler baca_spooler(const std::u16string& nama) override {
        std::lock_guard<std::mutex> g(kunci);
        spooler_dibaca.push_back(nama);
        return bacaan_spooler;
    }
    std::unique_ptr<SambunganStatus> sambung_status(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                                    std::chrono::milliseconds batas_sambung) override {
        std::lock_guard<std::mutex> g(kunci);
        sambungan_status.push_back({alamat, port, batas_sambung});
        return buat_sambungan ? buat_sambungan() : nullptr;
    }

    CetakanSpooler cetak_raw_berid(const std::u16string& nama, std::span<const std::uint8_t> data,
                                   const std::function<void(std::uint32_t)>& saat_dimulai) override {
        const bool dimulai = akhir_spooler == AkhirSpooler::terkirim || akhir_spooler == AkhirSpooler::gagal_menulis;
        {
            std::lock_guard<std::mutex> g(kunci);
            cetakan.push_back({nama, {data.begin(), data.end()}, true});
        }
        if (dimulai && saat_dimulai) saat_dimulai(id_pekerjaan);
        if (dimulai && saat_dokumen_berakhir) saat_dokumen_berakhir(id_pekerjaan);  // as EndDocPrinter returns
        return {akhir_spooler, dimulai ? id_pekerjaan : 0};
    }
    AkhirJaringan kirim_tcp_berbatas(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                     std::span<const std::uint8_t> data, std::chrono::milliseconds batas) override {
        std::lock_guard<std::mutex> g(kunci);
        kiriman.push_back({alamat, port, {data.begin(), data.end()}});
        batas_kiriman.push_back(batas);
        return akhir_jaringan;
    }
    BacaanPekerjaan baca_pekerjaan(const std::u16string& nama, std::uint32_t id) override {
        {
            std::lock_guard<std::mutex> g(kunci);
            pekerjaan_dibaca.push_back({nama, id});
        }
        // Outside the lock: it may call the seam again.
        return saat_baca_pekerjaan ? saat_baca_pekerjaan(id) : BacaanPekerjaan{AkhirBacaPekerjaan::tidak_ada, {}};
    }
    AkhirHapusPekerjaan hapus_pekerjaan(const std::u16string& nama, std::uint32_t id) override {
        std::lock_guard<std::mutex> g(kunci);
        pekerjaan_dihapus.push_back({nama, id});
        return saat_hapus_pekerjaan ? saat_hapus_pekerjaan(id) : AkhirHapusPekerjaan::terhapus;
    }
    std::optional<std::vector<PekerjaanSpooler>> daftar_pekerjaan(const std::u16string& nama) override {
        std::lock_guard<std::mutex> g(kunci);
        antrean_dibaca.push_back(nama);
        return antrean;
    }
    std::optional<std::u16string> pengguna_proses() override { return pengguna; }
    PortComOS& port_com() override { return com; }

    bool tak_tersentuh() {
        std::lock_guard<std::mutex> g(kunci);
        return cetakan.empty() && kiriman.empty() && spooler_dibaca.empty() && sambungan_status.empty() &&
               pekerjaan_dibaca.empty() && pekerjaan_dihapus.empty() && antrean_dibaca.empty() && com.dibuka.empty();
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

    struct SambunganDiminta {
        std::array<std::uint8_t, 4> alamat;
        std::uint16_t port;
        std::chrono::milliseconds batas;
    };
    BacaanSpooler bacaan_spooler{AkhirBacaSpooler::terbaca, {}};
    std::function<std::unique_ptr<SambunganStatus>()> buat_sambungan;  // none: every connection refused
    std::vector<std::u16string> spooler_dibaca;
    std::vector<SambunganDiminta> sambungan_status;

    struct PekerjaanDiminta {
        std::u16string nama;
        std::uint32_t id;
        bool operator==(const PekerjaanDiminta&) const = default;
    };
    std::uint32_t id_pekerjaan = 41;  // the id StartDocPrinterW "returns"
    std::function<void(std::uint32_t)> saat_dokumen_berakhir;  // runs as the document ends (outside the lock)
    std::vector<std::chrono::milliseconds> batas_kiriman;  // the bound of each bounded delivery
    std::function<BacaanPekerjaan(std::uint32_t)> saat_baca_pekerjaan;         // none: every job has gone (may call in)
    std::function<AkhirHapusPekerjaan(std::uint32_t)> saat_hapus_pekerjaan;    // none: every delete succeeds
    std::optional<std::vector<PekerjaanSpooler>> antrean = std::vector<PekerjaanSpooler>{};
    std::optional<std::u16string> pengguna = u"kasir";
    std::vector<PekerjaanDiminta> pekerjaan_dibaca;
    std::vector<PekerjaanDiminta> pekerjaan_dihapus;
    std::vector<std::u16string> antrean_dibaca;
    PortComPalsu com;
};

}  // namespace pelanto
