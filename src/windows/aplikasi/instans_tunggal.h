#pragma once
// The OS side of "one program per Windows user session": a mutex in the session's own
// namespace (Local\) named with the user's SID, so that another user, or another session of
// the same user, has a rule of its own; whichever launch holds it is the first. Beside it, a
// small shared memory under the same kind of name where the holder writes its process id once
// its main window takes hand-overs, by which a later launch finds that window (its class and
// that process). Both are this user's alone (windows/keamanan_pengguna.h), whatever the
// elevation of the launch that made them.

#include <windows.h>

#include <string>

#include "inti/satu_program.h"
#include "windows/pegangan.h"

namespace pelanto {

class InstansTunggal final : public InstansOS {
public:
    // `awalan` begins both names (the application identifier; a test gives one of its own).
    // Nothing is held yet; when the names or objects cannot be had, every question answers
    // as if this launch held the rule: a cashier then gets a window rather than none. Objects
    // refused with full access are opened with the access a launch needs; only objects that
    // this launch may not open even so are another copy's: it holds the rule. Refused with no
    // object there (a token that may not make objects in the session's namespace), the launch
    // starts without the rule (inti/satu_program.h, tentukan_aturan).
    explicit InstansTunggal(const std::wstring& awalan) noexcept;
    InstansTunggal(const InstansTunggal&) = delete;
    InstansTunggal& operator=(const InstansTunggal&) = delete;
    // The rule goes with the process, or with this owner; the thread that took it must end it.
    ~InstansTunggal() override { lepas(); }

    bool jadi_pemilik() override;
    std::optional<std::uint64_t> jendela_pertama() override;
    HasilSerah serahkan(std::uint64_t jendela, std::chrono::milliseconds batas) override;
    bool macet(std::uint64_t jendela) override;
    void serahkan_nanti(std::uint64_t jendela) override;
    std::chrono::milliseconds sekarang() override;
    void tidur(std::chrono::milliseconds lama) override;

    // The main window is shown and the thread that holds the rule goes on to its message loop:
    // later launches may hand over from now on. A window shown earlier is not handed to, as
    // its thread may still be busy starting and would count against the answer's time.
    void siap() noexcept;

    // Gives the rule up before the process ends (a failed start, whose dialog may stay up a
    // while, must not hold later launches off); on the thread that holds it.
    void lepas() noexcept;

    // Mutex and memory names for `awalan` and a user's SID in text form.
    static std::wstring nama_mutex(const std::wstring& awalan, const std::wstring& sid);
    static std::wstring nama_pemilik(const std::wstring& awalan, const std::wstring& sid);

private:
    PeganganHandle mutex_;
    PeganganHandle peta_;
    PeganganPeta pemilik_;  // the holder's process id, one LONG written and read whole
    bool memegang_ = false;
    bool mutex_ditolak_ = false;  // the mutex exists but this launch may not open it
    bool peta_ditolak_ = false;   // likewise the memory
    bool tanpa_aturan_ = false;   // the objects could not be made
};

}  // namespace pelanto
