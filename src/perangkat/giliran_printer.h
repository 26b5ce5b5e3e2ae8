#pragma once
// One connection to a printer at a time from this program. Many receipt printers serve a
// single connection (a second one waits unserved or is refused), and a status look, a
// drawer look, the kick and a receipt each need one: they take the printer's turn first and
// hold it for the life of their connection. Turns go in the order they were asked for, so
// a receipt waits for a look (and a look for a receipt) instead of meeting it at the printer.
//
// A printer is named by text (kunci_giliran: "lan:a.b.c.d:port"; a serial port by its own
// name), so every way of reaching one printer shares its turn. Entries live only while
// someone holds or waits for them.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "perangkat/jam_tunggu.h"

namespace pelanto {

// How often a waiter looks whether its turn has come: a wait is a few looks on the clock it
// is given (a test's clock moves only when waited on), not a wake-up from the holder.
inline constexpr std::chrono::milliseconds JEDA_LIHAT_GILIRAN{5};

class GiliranPrinter {
public:
    class Genggaman;

    // Waits, on `jam`, until every earlier asker of `kunci` has had and given back its turn,
    // then holds it until the returned guard is destroyed. None when `batas` comes first, or
    // when `dihentikan` says so (looked at between looks; `jam`'s wait may end early for
    // it): the place in the line is given up and nothing is held. A `batas` already past
    // still takes a turn that is free with nobody waiting.
    [[nodiscard]] std::optional<Genggaman> ambil(const std::string& kunci, JamTunggu::Waktu batas, JamTunggu& jam,
                                                 const std::function<bool()>& dihentikan = {});

    // Names with a holder or a waiter, and the waiters of one name; for tests.
    std::size_t jumlah_entri();
    std::size_t jumlah_menunggu(const std::string& kunci);

private:
    struct Entri {
        bool dipegang = false;
        std::deque<std::uint64_t> antre;  // the waiters' tickets, oldest first
    };
    void lepas(const std::string& kunci);
    void mundur(std::map<std::string, Entri>::iterator it, std::uint64_t tiket);

    std::mutex kunci_;
    std::uint64_t tiket_berikut_ = 0;
    std::map<std::string, Entri> tabel_;
};

class GiliranPrinter::Genggaman {
public:
    Genggaman(Genggaman&& lain) noexcept;
    Genggaman& operator=(Genggaman&&) = delete;
    Genggaman(const Genggaman&) = delete;
    Genggaman& operator=(const Genggaman&) = delete;
    ~Genggaman();

private:
    friend class GiliranPrinter;
    Genggaman(GiliranPrinter* pemilik, std::string kunci) : pemilik_(pemilik), kunci_(std::move(kunci)) {}

    GiliranPrinter* pemilik_;
    std::string kunci_;
};

// The turns of this process: every printer command takes its printer's turn here.
GiliranPrinter& giliran_printer();

}  // namespace pelanto
