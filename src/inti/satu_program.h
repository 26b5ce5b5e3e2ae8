#pragma once
// One program per Windows user session. The first launch holds the rule for as long as it
// runs; a later launch hands over to the first's window (which comes to the front) and ends,
// or becomes the first itself when the first has ended meanwhile. The rule's objects and the
// window are the OS's: this file only decides, through the seam it is handed.

#include <chrono>
#include <cstdint>
#include <optional>

namespace pelanto {

// What a launch does once the rule is decided.
enum class Peluncuran {
    pertama,      // this launch holds the rule (or the rule could not be made): start up
    diserahkan,   // the first's window took the hand-over: end with status 0
    tak_dijawab,  // a first runs but did not answer in time: end with status 1 and a message
};

// How a hand-over to the first's window went.
enum class HasilSerah {
    dijawab,         // the window answered as the program's main window does
    tak_dijawab,     // the window exists but gave no such answer within the bound
    jendela_hilang,  // the window went meanwhile (the first is ending)
};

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
    // A steady clock.
    virtual std::chrono::milliseconds sekarang() = 0;
    virtual void tidur(std::chrono::milliseconds lama) = 0;
};

// How long the first's window may take to answer a hand-over.
inline constexpr std::chrono::milliseconds BATAS_JAWAB{2000};
// How long a first that holds the rule may take to show its window (it may have been started
// a moment ago, as at sign-in next to a start by hand) before a later launch gives up on it.
inline constexpr std::chrono::milliseconds BATAS_JENDELA_MUNCUL{15000};
// The pause between two looks for that window.
inline constexpr std::chrono::milliseconds JEDA_CARI_JENDELA{25};

// Decides one launch. Returns as soon as the launch holds the rule or the hand-over has been
// answered; a window that does not answer ends it after BATAS_JAWAB, a first that shows no
// window after BATAS_JENDELA_MUNCUL.
Peluncuran tentukan_peluncuran(InstansOS& os);

}  // namespace pelanto
