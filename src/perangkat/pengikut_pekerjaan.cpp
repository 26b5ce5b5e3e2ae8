#include "perangkat/pengikut_pekerjaan.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

namespace pelanto {
namespace {

using KunciPekerjaan = std::pair<std::u16string, std::uint32_t>;

// The process's one list of followed jobs.
struct DaftarDiikuti {
    std::mutex kunci;
    std::multiset<KunciPekerjaan> isi;
};

DaftarDiikuti& daftar_diikuti() {
    static DaftarDiikuti daftar;
    return daftar;
}

// Marks one job as followed for the life of the object.
class TandaDiikuti {
public:
    explicit TandaDiikuti(KunciPekerjaan kunci) {
        auto& d = daftar_diikuti();
        std::lock_guard<std::mutex> g(d.kunci);
        posisi_ = d.isi.insert(std::move(kunci));
    }
    ~TandaDiikuti() {
        auto& d = daftar_diikuti();
        std::lock_guard<std::mutex> g(d.kunci);
        d.isi.erase(posisi_);
    }
    TandaDiikuti(const TandaDiikuti&) = delete;
    TandaDiikuti& operator=(const TandaDiikuti&) = delete;

private:
    std::multiset<KunciPekerjaan>::iterator posisi_;
};

}  // namespace

bool sedang_diikuti(const std::u16string& nama, std::uint32_t id) {
    auto& d = daftar_diikuti();
    std::lock_guard<std::mutex> g(d.kunci);
    return d.isi.contains({nama, id});
}

AkhirIkuti ikuti_pekerjaan(PrinterOS& printer, const std::u16string& nama, std::uint32_t id, JamTunggu::Waktu batas,
                           JamTunggu& jam) {
    using namespace bendera_pekerjaan;
    const TandaDiikuti tanda({nama, id});
    bool sedang_dihapus = false;  // the last look saw it being deleted
    std::chrono::milliseconds jeda = JEDA_AWAL;
    for (;;) {
        const auto bacaan = printer.baca_pekerjaan(nama, id);
        if (bacaan.akhir == AkhirBacaPekerjaan::tidak_ada)
            return sedang_dihapus ? AkhirIkuti::dibatalkan : AkhirIkuti::tercetak;
        if (bacaan.akhir == AkhirBacaPekerjaan::terbaca) {
            const auto status = bacaan.pekerjaan.status;
            if (status & (TERCETAK | SELESAI)) return AkhirIkuti::tercetak;
            sedang_dihapus = (status & (DIHAPUS_SEDANG | DIHAPUS)) != 0;
        }
        const auto sekarang = jam.sekarang();
        if (sekarang >= batas) break;
        jam.tunggu_sampai(std::min(sekarang + jeda, batas));
        jeda = std::min(jeda * 2, JEDA_MAKS);
    }
    switch (printer.hapus_pekerjaan(nama, id)) {
        case AkhirHapusPekerjaan::terhapus: return AkhirIkuti::dibatalkan;
        case AkhirHapusPekerjaan::tidak_ada: return sedang_dihapus ? AkhirIkuti::dibatalkan : AkhirIkuti::tercetak;
        case AkhirHapusPekerjaan::ditolak: break;
    }
    return AkhirIkuti::mungkin_tercetak;
}

}  // namespace pelanto
