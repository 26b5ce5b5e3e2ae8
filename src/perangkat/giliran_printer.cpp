/*
 * Hands out turns per name in the order of their tickets. ambil takes an idle name at once,
 * otherwise it queues a ticket and polls until that ticket is at the front. The guard gives the
 * turn back through lepas, while a waiter that gives up leaves through mundur. The mutex covers
 * the table and the ticket counter, and is not held while waiting.
 */
#include "perangkat/giliran_printer.h"

#include <algorithm>
#include <utility>

namespace pelanto {

std::optional<GiliranPrinter::Genggaman> GiliranPrinter::ambil(const std::string& kunci, JamTunggu::Waktu batas,
                                                               JamTunggu& jam, const std::function<bool()>& dihentikan) {
    std::map<std::string, Entri>::iterator it;
    std::uint64_t tiket = 0;
    {
        std::lock_guard<std::mutex> g(kunci_);
        it = tabel_.try_emplace(kunci).first;
        // Being unheld is not enough: after lepas the oldest waiter may still be asleep, and a
        // newcomer must not overtake it.
        if (!it->second.dipegang && it->second.antre.empty()) {
            it->second.dipegang = true;
            return Genggaman(this, kunci);
        }
        tiket = tiket_berikut_++;
        it->second.antre.push_back(tiket);
    }
    for (;;) {
        if (dihentikan && dihentikan()) {
            mundur(it, tiket);
            return std::nullopt;
        }
        const auto sekarang = jam.sekarang();
        if (sekarang >= batas) {
            mundur(it, tiket);
            return std::nullopt;
        }
        // With 12 ms left the waits are 5, 5 and 2 ms, and the line is looked at once more after
        // the last.
        jam.tunggu_sampai(std::min(sekarang + JEDA_LIHAT_GILIRAN, batas));
        std::lock_guard<std::mutex> g(kunci_);
        auto& e = it->second;
        // Our own ticket stays queued until this thread removes it, so front() has an element and
        // the entry behind `it` is not erased.
        if (!e.dipegang && e.antre.front() == tiket) {
            e.antre.pop_front();
            e.dipegang = true;
            return Genggaman(this, kunci);
        }
    }
}

void GiliranPrinter::mundur(std::map<std::string, Entri>::iterator it, std::uint64_t tiket) {
    std::lock_guard<std::mutex> g(kunci_);
    auto& antre = it->second.antre;
    antre.erase(std::find(antre.begin(), antre.end(), tiket));
    // When the name is unheld, no lepas is due to remove the entry, so the last waiter to leave
    // does.
    if (!it->second.dipegang && antre.empty()) tabel_.erase(it);
}

void GiliranPrinter::lepas(const std::string& kunci) {
    std::lock_guard<std::mutex> g(kunci_);
    const auto it = tabel_.find(kunci);
    if (it == tabel_.end()) return;
    it->second.dipegang = false;
    if (it->second.antre.empty()) tabel_.erase(it);
}

std::size_t GiliranPrinter::jumlah_entri() {
    std::lock_guard<std::mutex> g(kunci_);
    return tabel_.size();
}

std::size_t GiliranPrinter::jumlah_menunggu(const std::string& kunci) {
    std::lock_guard<std::mutex> g(kunci_);
    const auto it = tabel_.find(kunci);
    return it == tabel_.end() ? 0 : it->second.antre.size();
}

GiliranPrinter::Genggaman::Genggaman(Genggaman&& lain) noexcept
    : pemilik_(std::exchange(lain.pemilik_, nullptr)), kunci_(std::move(lain.kunci_)) {}

GiliranPrinter::Genggaman::~Genggaman() {
    if (pemilik_) pemilik_->lepas(kunci_);
}

GiliranPrinter& giliran_printer() {
    static GiliranPrinter g;
    return g;
}

}  // namespace pelanto
