#pragma once
// What the main window does when a top-level navigation to the service cannot reach it: which
// failures take the cashier to the local connection page, the address that page is opened at,
// the address it may return to, and the support log's lines on the way there and back.
//
// The statuses are WebView2's COREWEBVIEW2_WEB_ERROR_STATUS values, taken as plain numbers so
// that the core needs no SDK header; the window host hands them over unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inti/konfigurasi.h"

namespace pelanto {

// Why the connection page is shown. `putus`: the service could not be reached; `sertifikat`:
// its certificate was refused (a hotspot's sign-in page, an interception proxy); `jam`: the
// certificate's dates do not cover the PC's clock, so the clock is the likelier culprit.
enum class SebabSambungan { tidak_ada, putus, sertifikat, jam };

// The decision for a failed top-level navigation's status: `putus` for the network failures
// (server unreachable, time-out, connection aborted or reset, disconnected, cannot connect,
// host name not resolved), `sertifikat` or `jam` for certificate failures, `tidak_ada` for
// everything else: a cancelled navigation (the shell's own policy, the page, a newer
// navigation), a redirect that failed, a broken answer, a demand for credentials, an unknown
// error, and any number WebView2 may add later.
SebabSambungan sebab_gagal_navigasi(int status_web);

// WebView2's name of the status without its prefix ("CANNOT_CONNECT"); "status <n>" for a
// number it does not know.
std::string nama_status_web(int status_web);

// The longest address the connection page carries back; a longer one returns to the start.
inline constexpr std::size_t PANJANG_ALAMAT_KEMBALI = 2048;

// The address the connection page returns to for a failed `url`: the same service host over
// https with its path and query (not its fragment), when the navigation rule allows `url`, it
// is on one of the two service hosts, it names no user, and it is at most
// PANJANG_ALAMAT_KEMBALI long; otherwise the service's start address "https://<host>/".
std::string alamat_kembali(const Konfigurasi& k, std::string_view url);

// The connection page opened in its failure state: alamat_awal() + "?sebab=<putus|sertifikat|jam>"
// + "&kembali=" + alamat_kembali(url), percent-encoded. `sebab` other than tidak_ada.
std::string alamat_halaman_sambungan(const Konfigurasi& k, SebabSambungan sebab, std::string_view url);

// The main window's navigations as they start and end. Decides when a failure takes the
// cashier to the connection page and writes the log's two lines: going there (the status's
// name and the host, never a path or query: they can hold an order or a name) and coming back
// (the first successful navigation to the service afterwards). UI thread; not thread-safe.
class PenjagaSambungan {
public:
    explicit PenjagaSambungan(const Konfigurasi& k) : k_(k) {}

    // A top-level navigation (or its redirect: the same id) was allowed to `url`.
    void mulai(std::uint64_t id, std::string_view url);

    struct Langkah {
        std::optional<std::string> buka;     // open this address in the main window
        std::optional<std::string> catatan;  // write this line to the support log
    };
    // The navigation `id` ended. A failure counted by sebab_gagal_navigasi() of a navigation
    // to a service address opens the connection page; nothing for a navigation this object
    // never saw start.
    Langkah selesai(std::uint64_t id, bool berhasil, int status_web);

private:
    const Konfigurasi& k_;
    // The navigations not yet ended, oldest first, at most a few: one cancelled by the
    // navigation rule or replaced by a newer one ends too, and what never ends is dropped.
    std::vector<std::pair<std::uint64_t, std::string>> berjalan_;
    bool di_halaman_sambungan_ = false;
};

}  // namespace pelanto
