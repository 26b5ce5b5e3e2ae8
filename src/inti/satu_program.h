#pragma once
// One program per Windows user session. The first launch holds the rule for as long as it
// runs; a later launch hands over to the first's window (which comes to the front) and ends,
// or becomes the first itself when the first has ended meanwhile.
//
// A first that is only slow (its UI thread busy a few seconds: a start at sign-in, Windows
// opening a mail program for a link) is not a hung one. Windows judges which it is: a window
// it takes for hung gets no hand-over, and the later launch ends with the failure dialog; any
// other is waited for up to BATAS_JAWAB. One that has not answered by then is judged again:
// hung now, the dialog; still not, the later launch leaves a hand-over in the first's queue
// and ends quietly, and the window comes forward once the first is free. The rule's objects and the
// window are the OS's: this file only decides, through the seam it is handed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace pelanto {

// What a launch does once the rule is decided.
enum class Peluncuran {
    pertama,      // this launch holds the rule (or the rule could not be made): start up
    diserahkan,   // the first's window took the hand-over: end with status 0
    diantrekan,   // the first is busy, not hung: its hand-over waits for it; end with status 0
    tak_dijawab,  // a first runs but is hung, or shows no window in time: end with status 1
                  // and a message
};

// How a hand-over to the first's window went.
enum class HasilSerah {
    dijawab,         // the window answered as the program's main window does
    tak_dijawab,     // the window exists but gave no such answer within the bound (the
                     // message stays queued for it)
    jendela_hilang,  // the window went meanwhile (the first is ending)
    ditolak,         // Windows would not deliver it (the first runs with a higher integrity and
                     // lets no such message in): nothing reaches that window from this launch
};

// How Windows answered a request for one of the rule's named objects.
enum class JawabanObjek {
    ada,        // made, or one of that name opened
    ditolak,    // access denied
    tidak_ada,  // no object of that name
    gagal,      // any other failure
};

// What the rule's object is to this launch.
enum class KeadaanAturan {
    dipakai,        // this launch has it and waits on it like any other
    dipegang_lain,  // one exists that this launch may not use: another copy made it and holds the rule
    tanpa_aturan,   // none can be had: this launch starts without the rule (a window rather than none)
};

// Decides from the answer to making the object with full access (`buat`). Making one that
// exists asks for full access, which a launch with a restricted or low-integrity token, or one
// of another elevation, may be refused; a token that may not make objects in the session's
// namespace is refused as well, with no object there at all. So a refusal is not taken as
// another copy: `buka` then asks for an existing object with only what a waiter needs, and
// only a refusal of that means another copy; no object means none can be made here.
KeadaanAturan tentukan_aturan(JawabanObjek buat, const std::function<JawabanObjek()>& buka);

// The rule's OS side, as one launch sees it. All on the launching thread.
class InstansOS {
public:
    virtual ~InstansOS() = default;
    // True when this launch holds the rule now: no other launch of this user in this session
    // holds it, or the one that held it has ended. Asking again once it is held stays true.
    virtual bool jadi_pemilik() = 0;
    // The first's main window once it takes hand-overs (an opaque handle), or nothing yet.
    virtual std::optional<std::uint64_t> jendela_pertama() = 0;
    // Lets the window's process take the foreground, then asks the window to come to the
    // front, waiting at most `batas` for its answer.
    virtual HasilSerah serahkan(std::uint64_t jendela, std::chrono::milliseconds batas) = 0;
    // Windows' own judgement that the window is hung: its thread has taken no message for
    // some seconds (five, on Windows) and is not starting up.
    virtual bool macet(std::uint64_t jendela) = 0;
    // Leaves a hand-over in the window's queue that outlives this launch (a message whose
    // sender has stopped waiting for it, or has ended, need not be delivered): the window
    // takes it once it is free.
    virtual void serahkan_nanti(std::uint64_t jendela) = 0;
    // A steady clock.
    virtual std::chrono::milliseconds sekarang() = 0;
    virtual void tidur(std::chrono::milliseconds lama) = 0;
};

// How long the first's window, not hung, may take to answer a hand-over: twice Windows' own
// measure of a hung window, so that a window busy that long has had every chance to be
// judged hung, and short enough for a cashier who clicked the icon again.
inline constexpr std::chrono::milliseconds BATAS_JAWAB{10000};
// How long a first that holds the rule may take to show its window (it may have been started
// a moment ago, as at sign-in next to a start by hand) before a later launch gives up on it.
inline constexpr std::chrono::milliseconds BATAS_JENDELA_MUNCUL{15000};
// The pause between two looks for that window.
inline constexpr std::chrono::milliseconds JEDA_CARI_JENDELA{25};

// Decides one launch. Returns as soon as the launch holds the rule or the hand-over has been
// answered; a hung window ends it at once, a window that does not answer after BATAS_JAWAB,
// a first that shows no window after BATAS_JENDELA_MUNCUL.
Peluncuran tentukan_peluncuran(InstansOS& os);

}  // namespace pelanto
