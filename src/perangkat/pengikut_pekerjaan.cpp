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

std::optional<JamTunggu::Waktu> PengikutPekerjaan::putar(JamTunggu::Waktu sekarang, const std::u16string* printer) {
    const auto lain = [&](const auto& p) { return printer != nullptr && p->nama != *printer; };
    std::vector<std::unique_ptr<Pekerjaan>> giliran;
    {
        std::lock_guard<std::mutex> g(kunci_);
        auto tiba = std::stable_partition(daftar_.begin(), daftar_.end(),
                                          [&](const auto& p) { return p->giliran > sekarang || lain(p); });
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
    std::optional<JamTunggu::Waktu> berikut;
    for (const auto& p : daftar_)
        if (!lain(p) && (!berikut || p->giliran < *berikut)) berikut = p->giliran;
    return berikut;
}

std::vector<std::u16string> PengikutPekerjaan::printer_diikuti() const {
    std::set<std::u16string> nama;
    std::lock_guard<std::mutex> g(kunci_);
    for (const auto& p : daftar_) nama.insert(p->nama);
    return {nama.begin(), nama.end()};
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

struct JalurPengikut::Lajur {
    std::u16string printer;
    bool ada_baru = false;  // a job came since the lane last looked
    bool selesai = false;   // its printer had no job left: the thread has ended or is ending
    std::thread utas;
};

JalurPengikut::~JalurPengikut() { static_cast<void>(berhenti()); }

void JalurPengikut::bangunkan() {
    const auto printer = pengikut_.printer_diikuti();
    std::lock_guard<std::mutex> g(kunci_);
    if (berhenti_) return;
    // A lane that ended marked itself under this lock and touches nothing after it.
    std::erase_if(lajur_, [](const auto& l) {
        if (!l->selesai) return false;
        l->utas.join();
        return true;
    });
    for (const auto& nama : printer) {
        const auto ada = std::find_if(lajur_.begin(), lajur_.end(), [&](const auto& l) { return l->printer == nama; });
        if (ada != lajur_.end()) {
            (*ada)->ada_baru = true;
            continue;
        }
        auto lajur = std::make_shared<Lajur>();
        lajur->printer = nama;
        lajur->utas = std::thread([this, lajur] { putaran(lajur); });
        lajur_.push_back(std::move(lajur));
    }
    bangun_.notify_all();
}

std::vector<PengikutPekerjaan::Tertinggal> JalurPengikut::berhenti() {
    std::vector<std::shared_ptr<Lajur>> semua;
    {
        std::lock_guard<std::mutex> g(kunci_);
        berhenti_ = true;
        semua.swap(lajur_);
        bangun_.notify_all();
    }
    for (auto& l : semua)
        if (l->utas.joinable()) l->utas.join();
    return pengikut_.lepas_semua();
}

std::size_t JalurPengikut::jumlah_lajur() {
    std::lock_guard<std::mutex> g(kunci_);
    return static_cast<std::size_t>(std::count_if(lajur_.begin(), lajur_.end(), [](const auto& l) { return !l->selesai; }));
}

void JalurPengikut::putaran(std::shared_ptr<Lajur> lajur) {
    for (;;) {
        const auto berikut = pengikut_.putar(std::chrono::steady_clock::now(), &lajur->printer);
        std::unique_lock<std::mutex> g(kunci_);
        if (berhenti_) return;
        if (!lajur->ada_baru) {
            if (!berikut) {
                lajur->selesai = true;
                return;
            }
            bangun_.wait_until(g, *berikut, [&] { return berhenti_ || lajur->ada_baru; });
            if (berhenti_) return;
        }
        lajur->ada_baru = false;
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
