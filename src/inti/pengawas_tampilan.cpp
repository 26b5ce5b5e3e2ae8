/*
 * Runs a state machine around one numbered web view: reports and timer expiries change keadaan_,
 * and the resulting work goes out through tindakan_. A process failure is first noted in tertunda_
 * and carried out by laksanakan in posted work, which either returns to the local page or starts a
 * rebuild. A rebuild goes from closing, through waiting for the browser's exit, to bangun_berikut,
 * and dokumen_baru ends it. Failed tries go through coba_gagal, which waits longer each time until
 * menyerah. The waits share one timer, so keadaan_ decides what an expiry means.
 */
#include "inti/pengawas_tampilan.h"

#include <string>
#include <utility>

namespace pelanto {

PengawasTampilan::PengawasTampilan(TindakanTampilan& tindakan, WaktuPengawas& waktu, Catatan& catatan)
    : tindakan_(tindakan), waktu_(waktu), catatan_(catatan) {}

PengawasTampilan::~PengawasTampilan() { *hidup_ = false; }

void PengawasTampilan::mulai() {
    // A stopped supervisor is diam again, but after a build its number is no longer 0, so it
    // cannot be started twice.
    if (keadaan_ != Keadaan::diam || nomor_ != 0) return;
    bangun_berikut();
}

void PengawasTampilan::berhenti() {
    keadaan_ = Keadaan::diam;
    tertunda_ = Tertunda::tidak;
    waktu_.batalkan_pewaktu();
}

bool PengawasTampilan::jalankan_nanti(std::function<void()> kerja) {
    // The copy of hidup_ keeps the flag readable after the destructor has set it to false, so work
    // still queued then is skipped before it touches the destroyed object.
    return waktu_.kirim([hidup = hidup_, kerja = std::move(kerja)] {
        if (*hidup) kerja();
    });
}

bool PengawasTampilan::hitung_kegagalan() { return batas_.boleh_pulih(waktu_.sekarang_ms()); }

void PengawasTampilan::proses_gagal(std::uint64_t nomor, KegagalanProses jenis) {
    if (keadaan_ == Keadaan::diam || keadaan_ == Keadaan::selesai) return;
    if (nomor != nomor_) {
        catatan_.catat("pemulihan: laporan dari web view lama diabaikan");
        return;
    }
    // Closed or failed already: whatever it reports belongs to the recovery under way.
    if (keadaan_ == Keadaan::menunggu_keluar || keadaan_ == Keadaan::jeda_coba) return;

    if (jenis == KegagalanProses::penampil_macet) {
        if (keadaan_ != Keadaan::berjalan || tertunda_ != Tertunda::tidak) return;
        const std::uint64_t sekarang = waktu_.sekarang_ms();
        // Reports at 0, 10, 20 and 30 s form one spell and the last one reaches the limit; a gap
        // of 16 s would restart the count at the later report.
        if (!macet_ || sekarang - macet_terakhir_ > JEDA_PUTUS_MACET_MS) {
            macet_ = true;
            macet_sejak_ = sekarang;
            catatan_.catat("pemulihan: halaman sibuk");
        }
        macet_terakhir_ = sekarang;
        if (sekarang - macet_sejak_ < BATAS_MACET_MS) return;
        catatan_.catat("pemulihan: halaman tidak menjawab 30 detik");
        // From here it is handled as an exited render process, including the failure count.
        jenis = KegagalanProses::penampil_keluar;
    }

    if (tertunda_ != Tertunda::tidak) {
        if (jenis == KegagalanProses::peramban_keluar && tertunda_ == Tertunda::halaman_lokal) {
            catatan_.catat("pemulihan: proses peramban berhenti");
            // laksanakan is already posted and reads tertunda_ only when it runs, so changing the
            // value is enough.
            tertunda_ = Tertunda::bangun_ulang;
        }
        return;
    }

    const bool peramban = jenis == KegagalanProses::peramban_keluar;
    catatan_.catat(peramban ? "pemulihan: proses peramban berhenti" : "pemulihan: proses render berhenti");
    if (!hitung_kegagalan()) {
        menyerah("web view gagal berulang kali");
        return;
    }
    tunda(peramban ? Tertunda::bangun_ulang : Tertunda::halaman_lokal);
}

void PengawasTampilan::tunda(Tertunda apa) {
    tertunda_ = apa;
    if (!jalankan_nanti([this] { laksanakan(); })) tertunda_ = Tertunda::tidak;  // the window is going
}

void PengawasTampilan::laksanakan() {
    // Cleared before acting, so a failure reported from now on is treated as a new one.
    const Tertunda apa = std::exchange(tertunda_, Tertunda::tidak);
    // A build that failed meanwhile has moved on to jeda_coba or selesai, and that path takes
    // over.
    if (keadaan_ != Keadaan::berjalan && keadaan_ != Keadaan::membangun) return;
    switch (apa) {
        case Tertunda::tidak:
            return;
        case Tertunda::halaman_lokal:
            macet_ = false;
            if (tindakan_.buka_halaman_lokal()) return;
            // The web view takes no navigation: its browser has gone, or is going.
            catatan_.catat("pemulihan: halaman lokal tidak bisa dibuka");
            bangun_ulang();
            return;
        case Tertunda::bangun_ulang:
            bangun_ulang();
            return;
    }
}

void PengawasTampilan::bangun_ulang() {
    tindakan_.tutup();
    keadaan_ = Keadaan::menunggu_keluar;
    awal_ = false;
    // The exit report has already come for this number; waiting for it would only last until the
    // timeout.
    if (peramban_keluar_) {
        bangun_berikut();
        return;
    }
    catatan_.catat("pemulihan: menunggu peramban lama keluar");
    // Without a timer a missing exit report would leave the rebuild stuck, so it goes on at once.
    if (!waktu_.pasang_pewaktu(BATAS_TUNGGU_KELUAR_MS)) bangun_berikut();
}

void PengawasTampilan::bangun_berikut() {
    // Raised before anything else, so late reports of the previous web view no longer match.
    ++nomor_;
    keadaan_ = Keadaan::membangun;
    peramban_keluar_ = false;
    macet_ = false;
    if (!awal_) catatan_.catat("pemulihan: membangun web view lagi");
    // Armed first: building may report its failure at once, and arm the timer for what follows.
    // A timer that cannot be armed leaves the build unbounded: the window is going anyway.
    static_cast<void>(waktu_.pasang_pewaktu(BATAS_BANGUN_MS));
    tindakan_.bangun(nomor_);
}

void PengawasTampilan::peramban_selesai(std::uint64_t nomor) {
    if (nomor != nomor_) return;
    if (keadaan_ != Keadaan::menunggu_keluar) {
        // Heard before its ProcessFailed report: a rebuild then need not wait.
        peramban_keluar_ = true;
        return;
    }
    catatan_.catat("pemulihan: peramban lama sudah keluar");
    waktu_.batalkan_pewaktu();
    // Building starts a new environment: never inside the environment's own callback.
    jalankan_nanti([this, nomor] {
        // The supervisor may have been stopped between posting and running, so state and number
        // are checked again.
        if (keadaan_ == Keadaan::menunggu_keluar && nomor_ == nomor) bangun_berikut();
    });
}

void PengawasTampilan::waktu_habis() {
    switch (keadaan_) {
        case Keadaan::menunggu_keluar:
            catatan_.catat("pemulihan: peramban lama tidak mengabari keluarnya");
            bangun_berikut();
            return;
        case Keadaan::jeda_coba:
            bangun_berikut();
            return;
        case Keadaan::membangun:
            // Some completion of this build never came: it is given up like a failed one.
            tindakan_.tutup();
            coba_gagal("web view tidak selesai dibangun dalam " + std::to_string(BATAS_BANGUN_MS / 1000) + " detik");
            return;
        default:
            return;
    }
}

void PengawasTampilan::dokumen_baru(std::uint64_t nomor) {
    if (nomor != nomor_) return;
    macet_ = false;
    if (keadaan_ != Keadaan::membangun) return;
    keadaan_ = Keadaan::berjalan;
    waktu_.batalkan_pewaktu();  // the build's bound
    if (!awal_) catatan_.catat("pemulihan: web view pulih");
    awal_ = false;
    coba_ = 0;
}

void PengawasTampilan::gagal_bangun(std::uint64_t nomor, const std::string& sebab, bool bisa_diulang) {
    if (nomor != nomor_ || keadaan_ != Keadaan::membangun) return;
    if (!bisa_diulang) {
        menyerah(sebab);
        return;
    }
    coba_gagal(sebab);
}

void PengawasTampilan::bangun_menunggu_kasir(std::uint64_t nomor) {
    if (nomor == nomor_ && keadaan_ == Keadaan::membangun) waktu_.batalkan_pewaktu();
}

void PengawasTampilan::coba_gagal(const std::string& sebab) {
    if (awal_) {
        menyerah(sebab);
        return;
    }
    catatan_.catat("pemulihan: membangun web view gagal: " + sebab);
    if (++coba_ >= BATAS_COBA) {
        menyerah(sebab);
        return;
    }
    keadaan_ = Keadaan::jeda_coba;
    // With JEDA_COBA_MS at 1000 the waits after failed tries 1, 2 and 3 are 1000, 2000 and 4000
    // ms; the fourth failure gives up above.
    if (!waktu_.pasang_pewaktu(JEDA_COBA_MS << (coba_ - 1))) menyerah(sebab);
}

void PengawasTampilan::menyerah(const std::string& sebab) {
    // Set before posting, so process failures reported ahead of the posted work are ignored.
    keadaan_ = Keadaan::selesai;
    tertunda_ = Tertunda::tidak;
    waktu_.batalkan_pewaktu();
    // The window writes the one line of the give-up, and shows what it shows, once the
    // callback has returned.
    jalankan_nanti([this, sebab, saat_mulai = awal_] { tindakan_.menyerah(sebab, saat_mulai); });
}

}  // namespace pelanto
