#include "perangkat/pengikut_pekerjaan.h"

#include <algorithm>
#include <set>
#include <utility>

#include "perangkat/keadaan_printer.h"
#include "perangkat/status_spooler.h"

namespace pelanto {

const char* const PESAN_TERLALU_BANYAK_DIIKUTI =
    "Sudah 256 struk menunggu tercetak. Periksa printer yang macet, lalu cetak ulang struk ini.";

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

}  // namespace

struct TandaDiikuti::Posisi {
    std::multiset<KunciPekerjaan>::iterator it;
};

TandaDiikuti::TandaDiikuti(std::u16string nama, std::uint32_t id) : posisi_(std::make_unique<Posisi>()) {
    auto& d = daftar_diikuti();
    std::lock_guard<std::mutex> g(d.kunci);
    posisi_->it = d.isi.insert({std::move(nama), id});
}

TandaDiikuti::~TandaDiikuti() {
    auto& d = daftar_diikuti();
    std::lock_guard<std::mutex> g(d.kunci);
    d.isi.erase(posisi_->it);
}

bool sedang_diikuti(const std::u16string& nama, std::uint32_t id) {
    auto& d = daftar_diikuti();
    std::lock_guard<std::mutex> g(d.kunci);
    return d.isi.contains({nama, id});
}

struct PengikutPekerjaan::Pekerjaan {
    std::unique_ptr<Tempat> tempat;
    std::unique_ptr<TandaDiikuti> tanda;
    PrinterOS* printer;
    std::u16string nama;
    std::uint32_t id;
    JamTunggu::Waktu batas;
    JamTunggu::Waktu giliran;  // its next look
    std::chrono::milliseconds jeda = JEDA_AWAL;
    bool sedang_dihapus = false;  // the last look saw it being deleted
    bool tertahan = false;        // the last look saw it not printing
    bool dijeda = false;          // ... and paused
    Selesai selesai;
};

PengikutPekerjaan::PengikutPekerjaan(std::size_t batas_jumlah) : batas_jumlah_(batas_jumlah) {}

PengikutPekerjaan::~PengikutPekerjaan() { static_cast<void>(lepas_semua()); }

PengikutPekerjaan::Tempat::~Tempat() {
    std::lock_guard<std::mutex> g(pengikut_.kunci_);
    --pengikut_.dipesan_;
}

std::unique_ptr<PengikutPekerjaan::Tempat> PengikutPekerjaan::pesan_tempat() {
    std::lock_guard<std::mutex> g(kunci_);
    if (dipesan_ >= batas_jumlah_) return nullptr;
    ++dipesan_;
    return std::make_unique<Tempat>(*this);
}

void PengikutPekerjaan::ikuti(std::unique_ptr<Tempat> tempat, std::unique_ptr<TandaDiikuti> tanda, PrinterOS& printer,
                              std::u16string nama, std::uint32_t id, JamTunggu::Waktu sekarang, JamTunggu::Waktu batas,
                              Selesai selesai) {
    auto p = std::make_unique<Pekerjaan>();
    p->tempat = std::move(tempat);
    p->tanda = std::move(tanda);
    p->printer = &printer;
    p->nama = std::move(nama);
    p->id = id;
    p->batas = batas;
    p->giliran = sekarang;
    p->selesai = std::move(selesai);
    std::lock_guard<std::mutex> g(kunci_);
    daftar_.push_back(std::move(p));
}

namespace {

using namespace bendera_pekerjaan;

// A job that left the queue since the last look: printed, unless it was last seen being
// deleted or paused, or last seen not printing at a printer that now cannot print.
AkhirIkuti akhir_hilang(const PengikutPekerjaan::Pekerjaan& p) {
    if (p.sedang_dihapus || p.dijeda) return AkhirIkuti::dihapus;
    if (!p.tertahan) return AkhirIkuti::tercetak;
    // A printer that cannot be read is given the benefit of the doubt.
    const auto spooler = p.printer->baca_spooler(p.nama);
    if (spooler.akhir != AkhirBacaSpooler::terbaca) return AkhirIkuti::tercetak;
    return bisa_mencetak(baca_status_spooler(spooler.info).keadaan) ? AkhirIkuti::tercetak : AkhirIkuti::dihapus;
}

// One look at one job: its outcome, or none while it waits on (its next turn set).
std::optional<AkhirIkuti> lihat(PengikutPekerjaan::Pekerjaan& p, JamTunggu::Waktu sekarang) {
    const auto bacaan = p.printer->baca_pekerjaan(p.nama, p.id);
    if (bacaan.akhir == AkhirBacaPekerjaan::tidak_ada) return akhir_hilang(p);
    if (bacaan.akhir == AkhirBacaPekerjaan::terbaca) {
        const auto status = bacaan.pekerjaan.status;
        if (status & (TERCETAK | SELESAI)) return AkhirIkuti::tercetak;
        p.sedang_dihapus = (status & (DIHAPUS_SEDANG | DIHAPUS)) != 0;
        p.tertahan = (status & MENCETAK) == 0;
        p.dijeda = p.tertahan && (status & DIJEDA) != 0;
    }
    if (sekarang < p.batas) {
        p.giliran = std::min(sekarang + p.jeda, p.batas);
        p.jeda = std::min(p.jeda * 2, JEDA_MAKS);
        return std::nullopt;
    }
    switch (p.printer->hapus_pekerjaan(p.nama, p.id)) {
        case AkhirHapusPekerjaan::terhapus: return AkhirIkuti::dibatalkan;
        case AkhirHapusPekerjaan::tidak_ada: return p.sedang_dihapus ? AkhirIkuti::dihapus : AkhirIkuti::tercetak;
        case AkhirHapusPekerjaan::ditolak: break;
    }
    return AkhirIkuti::mungkin_tercetak;
}

}  // namespace

std::optional<JamTunggu::Waktu> PengikutPekerjaan::putar(JamTunggu::Waktu sekarang) {
    std::vector<std::unique_ptr<Pekerjaan>> giliran;
    {
        std::lock_guard<std::mutex> g(kunci_);
        auto tiba = std::stable_partition(daftar_.begin(), daftar_.end(),
                                          [&](const auto& p) { return p->giliran > sekarang; });
        giliran.assign(std::make_move_iterator(tiba), std::make_move_iterator(daftar_.end()));
        daftar_.erase(tiba, daftar_.end());
    }
    // The looks and the callbacks run outside the lock: a callback may add a job.
    std::vector<std::unique_ptr<Pekerjaan>> lanjut;
    for (auto& p : giliran) {
        std::optional<AkhirIkuti> akhir;
        try {
            akhir = lihat(*p, sekarang);
        } catch (...) {
            // Looked at again at its next turn; past its limit it is given up as unknown.
            if (sekarang >= p->batas) akhir = AkhirIkuti::mungkin_tercetak;
            p->giliran = std::min(sekarang + p->jeda, p->batas);
        }
        if (!akhir) {
            lanjut.push_back(std::move(p));
            continue;
        }
        p->tanda.reset();  // no longer followed once its outcome is known
        try {
            p->selesai(*akhir);
        } catch (...) {
            // The answer's owner reports what it could not.
        }
        p.reset();  // gives back its place
    }
    std::lock_guard<std::mutex> g(kunci_);
    for (auto& p : lanjut) daftar_.push_back(std::move(p));
    if (daftar_.empty()) return std::nullopt;
    return (*std::min_element(daftar_.begin(), daftar_.end(),
                              [](const auto& a, const auto& b) { return a->giliran < b->giliran; }))
        ->giliran;
}

std::vector<PengikutPekerjaan::Tertinggal> PengikutPekerjaan::lepas_semua() {
    std::vector<std::unique_ptr<Pekerjaan>> semua;
    {
        std::lock_guard<std::mutex> g(kunci_);
        semua.swap(daftar_);
    }
    std::vector<Tertinggal> hasil;
    for (auto& p : semua) hasil.push_back({p->printer, p->nama, p->id, std::move(p->selesai)});
    return hasil;
}

std::size_t PengikutPekerjaan::jumlah() const {
    std::lock_guard<std::mutex> g(kunci_);
    return daftar_.size();
}

JalurPengikut::JalurPengikut() : utas_([this] { putaran(); }) {}

JalurPengikut::~JalurPengikut() { static_cast<void>(berhenti()); }

void JalurPengikut::bangunkan() {
    std::lock_guard<std::mutex> g(kunci_);
    ada_baru_ = true;
    bangun_.notify_one();
}

std::vector<PengikutPekerjaan::Tertinggal> JalurPengikut::berhenti() {
    {
        std::lock_guard<std::mutex> g(kunci_);
        berhenti_ = true;
        bangun_.notify_one();
    }
    if (utas_.joinable()) utas_.join();
    return pengikut_.lepas_semua();
}

void JalurPengikut::putaran() {
    for (;;) {
        const auto berikut = pengikut_.putar(std::chrono::steady_clock::now());
        std::unique_lock<std::mutex> g(kunci_);
        const auto bangun = [this] { return berhenti_ || ada_baru_; };
        if (berikut)
            bangun_.wait_until(g, *berikut, bangun);
        else
            bangun_.wait(g, bangun);
        if (berhenti_) return;
        ada_baru_ = false;
    }
}

JalurPengikut& jalur_pengikut_proses() {
    // Never destroyed: the program's end stops it (berhenti) while everything it calls
    // still exists, and no destructor waits for a thread at exit.
    static auto* jalur = new JalurPengikut;
    return *jalur;
}

AkhirIkuti ikuti_pekerjaan(PrinterOS& printer, const std::u16string& nama, std::uint32_t id, JamTunggu::Waktu batas,
                           JamTunggu& jam) {
    PengikutPekerjaan pengikut(1);
    std::optional<AkhirIkuti> akhir;
    pengikut.ikuti(pengikut.pesan_tempat(), std::make_unique<TandaDiikuti>(nama, id), printer, nama, id, jam.sekarang(),
                   batas, [&](AkhirIkuti a) { akhir = a; });
    for (;;) {
        const auto berikut = pengikut.putar(jam.sekarang());
        if (akhir || !berikut) break;
        jam.tunggu_sampai(*berikut);
    }
    return akhir.value_or(AkhirIkuti::mungkin_tercetak);
}

}  // namespace pelanto
