#pragma once
// The supervision of the main window's web view: what to do when one of its processes fails,
// when, how often, and when to give up. The window forwards what WebView2 reports; this object
// decides and has the window act through `TindakanTampilan`, never inside the callback that
// reported (every action is posted, or runs from the timer).
//
// Each web view built gets a number; a report names the web view that raised it, and a report
// from one that is no longer the current one is ignored.
//
//   render process exited         one failure; the same web view goes back to the local page
//   render process unresponsive   nothing while the page is only busy: only one that stays
//                                 unresponsive without a break for BATAS_MACET_MS is taken
//                                 as an exited render process
//   browser process exited        one failure; the web view is closed and, once the old
//                                 environment reports that its browser has released
//                                 everything (or after BATAS_TUNGGU_KELUAR_MS), built anew
//   the third failure within BatasPemulihan::RENTANG_MS gives up.
//
// A report that arrives while a recovery is pending folds into it (a browser exit turns a
// pending return to the local page into a rebuild) and counts no further failure. A rebuild
// ends when the new web view has begun its first document; until then its failed tries count
// toward a limit of their own (BATAS_COBA), spaced out, not toward the failures. A failure of
// the very first build, or one that building again cannot help (no runtime), gives up at once.
//
// Every build, the first and each rebuild, has BATAS_BANGUN_MS to begin its first document.
// WebView2 builds through completions that may never come (a controller whose browser still
// holds the profile folder, a document-start script never confirmed): a build still waiting
// then is abandoned (closed, its late completions ignored) and counts as a failed try; on the
// very first build it is a start-up failure.
//
// UI thread only, for every call and every action.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "inti/batas_pemulihan.h"
#include "inti/catatan.h"

namespace pelanto {

// What the supervisor has the window do with its web views. Called only from work posted
// through `WaktuPengawas::kirim` or from `PengawasTampilan::waktu_habis`.
class TindakanTampilan {
public:
    virtual ~TindakanTampilan() = default;
    // Builds a new web view numbered `nomor`, dropping any earlier one; it is the current
    // web view from now on, and its reports carry that number. A failure is reported through
    // `gagal_bangun`, now or later.
    virtual void bangun(std::uint64_t nomor) = 0;
    // Sends the current web view back to the local connection page. False when it cannot
    // (the web view no longer takes a navigation).
    virtual bool buka_halaman_lokal() = 0;
    // Closes the current web view's controller, or abandons its build (a completion that
    // comes later is ignored, and a controller it brings is closed), keeping its environment
    // to hear when its browser has exited (`peramban_selesai`). Answers to its documents are
    // dropped from now on.
    virtual void tutup() = 0;
    // Ends the program as a failure for `sebab`: a start-up failure when `saat_mulai` (the
    // very first web view could not be built), else the end of a program whose working web
    // view could not be restored. The window writes the one line of either.
    virtual void menyerah(const std::string& sebab, bool saat_mulai) = 0;
};

// Time, the one timer and the way to the UI thread's queue.
class WaktuPengawas {
public:
    virtual ~WaktuPengawas() = default;
    // A steady clock in milliseconds, never going back.
    virtual std::uint64_t sekarang_ms() = 0;
    // Arms the one timer to call `PengawasTampilan::waktu_habis` once after `tunda_ms`,
    // replacing any earlier arming. False when it cannot be armed.
    virtual bool pasang_pewaktu(std::uint64_t tunda_ms) = 0;
    virtual void batalkan_pewaktu() = 0;
    // Runs `kerja` on the UI thread once the message now being handled is done. False (and
    // `kerja` dropped) when the window takes no more work.
    virtual bool kirim(std::function<void()> kerja) = 0;
};

enum class KegagalanProses { penampil_keluar, penampil_macet, peramban_keluar };

class PengawasTampilan {
public:
    static constexpr std::uint64_t BATAS_MACET_MS = 30'000;
    // Unresponsive reports come every few seconds while the page does not answer; a longer
    // silence means it answered in between, and a later report starts a new spell.
    static constexpr std::uint64_t JEDA_PUTUS_MACET_MS = 15'000;
    static constexpr std::uint64_t BATAS_TUNGGU_KELUAR_MS = 5'000;
    // Tries of one rebuild, the first included; after a failed try k the next comes
    // JEDA_COBA_MS * 2^(k-1) later.
    static constexpr unsigned BATAS_COBA = 4;
    static constexpr std::uint64_t JEDA_COBA_MS = 1'000;
    // A healthy build takes a second or two, a cold one on a slow till (a new profile folder,
    // the runtime's files scanned on first use) some seconds more: 30 s is far beyond either,
    // and is as long as a cashier is asked to bear a page that does not answer. Four tries of
    // a rebuild then end within about two minutes and a half.
    static constexpr std::uint64_t BATAS_BANGUN_MS = 30'000;

    PengawasTampilan(TindakanTampilan& tindakan, WaktuPengawas& waktu, Catatan& catatan);
    ~PengawasTampilan();
    PengawasTampilan(const PengawasTampilan&) = delete;
    PengawasTampilan& operator=(const PengawasTampilan&) = delete;

    // Builds the first web view (at once: call it outside any WebView2 callback).
    void mulai();

    // Reports, each naming the web view it is about; any of them may come from inside a
    // WebView2 callback.
    void proses_gagal(std::uint64_t nomor, KegagalanProses jenis);
    // The web view's environment says its browser processes have all exited.
    void peramban_selesai(std::uint64_t nomor);
    // The web view began a new top-level document: it is open, and its page answers.
    void dokumen_baru(std::uint64_t nomor);
    // Building the web view failed; `bisa_diulang` is false where building again cannot help.
    void gagal_bangun(std::uint64_t nomor, const std::string& sebab, bool bisa_diulang);
    // The build waits for the cashier (a dialog of its own is up) and reports its outcome once
    // the dialog is closed: its bound does not run meanwhile.
    void bangun_menunggu_kasir(std::uint64_t nomor);

    // The timer armed through `WaktuPengawas::pasang_pewaktu` has run out. UI thread, outside
    // any WebView2 callback.
    void waktu_habis();

    // The window is going: nothing more is done.
    void berhenti();

    // The current web view's number: the one place it is kept.
    std::uint64_t nomor_sekarang() const noexcept { return nomor_; }

private:
    enum class Keadaan {
        diam,            // not started, or stopped
        membangun,       // web view nomor_ is being built
        berjalan,        // web view nomor_ runs
        menunggu_keluar, // web view nomor_ closed; waiting for its browser to exit
        jeda_coba,       // a try failed; the next one comes when the timer runs out
        selesai,         // given up
    };
    enum class Tertunda { tidak, halaman_lokal, bangun_ulang };

    void tunda(Tertunda apa);
    void laksanakan();
    void bangun_ulang();
    void bangun_berikut();
    void coba_gagal(const std::string& sebab);
    void menyerah(const std::string& sebab);
    bool hitung_kegagalan();
    bool jalankan_nanti(std::function<void()> kerja);

    TindakanTampilan& tindakan_;
    WaktuPengawas& waktu_;
    Catatan& catatan_;
    BatasPemulihan batas_;
    Keadaan keadaan_ = Keadaan::diam;
    Tertunda tertunda_ = Tertunda::tidak;
    std::uint64_t nomor_ = 0;
    bool awal_ = true;             // building the very first web view
    bool peramban_keluar_ = false; // web view nomor_'s browser has already exited
    unsigned coba_ = 0;            // failed tries of the rebuild under way
    bool macet_ = false;           // a spell of unresponsiveness is under way
    std::uint64_t macet_sejak_ = 0, macet_terakhir_ = 0;
    // Posted work checks this first: the supervisor may be gone when it runs.
    std::shared_ptr<bool> hidup_ = std::make_shared<bool>(true);
};

}  // namespace pelanto
