#pragma once
// The send loops of network printing, apart from the socket so that their arithmetic and
// their time policy can be tested without one.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "perangkat/jam_tunggu.h"

namespace pelanto {

// A send call takes its length as an int.
inline constexpr std::size_t BATAS_SATU_KIRIM = 2'147'483'647;

// Offers the bytes [awal, awal + jumlah) of a `panjang`-byte buffer to `kirim(awal, jumlah)`,
// at most BATAS_SATU_KIRIM at a time, advancing by what each call reports taken, until all
// are taken. True then; false as soon as a call takes nothing or fails (reports 0 or less,
// or more than it was offered). A failed call is not repeated. Zero bytes make no call.
template <class Kirim>
bool kirim_bertahap(std::size_t panjang, Kirim&& kirim) {
    std::size_t awal = 0;
    while (awal < panjang) {
        const auto jumlah = static_cast<int>(std::min(panjang - awal, BATAS_SATU_KIRIM));
        const int diterima = kirim(awal, jumlah);
        if (diterima <= 0 || diterima > jumlah) return false;
        awal += static_cast<std::size_t>(diterima);
    }
    return true;
}

// A receipt printer reads only as fast as it prints: a long receipt takes as long to send as
// to come out. A delivery fails only when the printer has taken no byte for this long (it
// has stopped reading: cover open, paper out, hung), however long the whole takes.
inline constexpr std::chrono::seconds BATAS_MACET{10};

// The size of a piece where the bytes are not raster bands.
inline constexpr std::size_t BITA_POTONGAN = 4096;

// Where the pieces of a delivery end, ascending, the last at data.size() (none for no
// bytes). Bytes laid out as a drawn receipt is (ESC @, then GS v 0 bands) give one piece per
// band, so each offer to the socket is a whole band; the first byte that does not continue
// that layout, and everything after it, is cut every BITA_POTONGAN bytes.
std::vector<std::size_t> ujung_potongan(std::span<const std::uint8_t> data);

// How one offer to the socket ended: bytes taken (1 to what was offered), 0 when `tenggat`
// came with none taken, or less than 0 when the connection failed.
using HasilTawaran = long long;

// Offers `data` piece by piece (ujung_potongan) to `kirim(potongan, tenggat)`, which may
// take part of a piece (the rest is offered again) and returns once it took something or
// `tenggat` came. The tenggat is BATAS_MACET after the last byte taken (or the start) or
// `akhir` when that is sooner: the delivery fails once the printer stalls that long, or once
// `akhir` (a whole-job limit) has come with bytes left. True when every byte was taken;
// false at a failed offer, at an offer reporting more than it was offered, or at a tenggat.
// Zero bytes make no call.
template <class Kirim>
bool kirim_berjaga(std::span<const std::uint8_t> data, std::optional<JamTunggu::Waktu> akhir, JamTunggu& jam,
                   Kirim&& kirim) {
    std::size_t awal = 0;
    auto gerak = jam.sekarang();
    for (const std::size_t ujung : ujung_potongan(data)) {
        while (awal < ujung) {
            auto tenggat = gerak + BATAS_MACET;
            if (akhir) tenggat = std::min(tenggat, *akhir);
            if (jam.sekarang() >= tenggat) return false;
            const auto potongan = data.subspan(awal, std::min(ujung - awal, BATAS_SATU_KIRIM));
            const HasilTawaran diterima = kirim(potongan, tenggat);
            if (diterima < 0 || static_cast<unsigned long long>(diterima) > potongan.size()) return false;
            if (diterima == 0) continue;  // the time is looked at again above
            awal += static_cast<std::size_t>(diterima);
            gerak = jam.sekarang();
        }
    }
    return true;
}

// A look at a connection whose sending side is shut, waiting for the printer to take what
// the stack still holds: the printer closed its side (it read every byte up to our close),
// the connection failed (reset, or the printer closed without reading), or neither yet;
// with, where the system tells it, how many bytes the printer has acknowledged so far.
struct LihatTuntas {
    enum class Akhir { ditutup, berjalan, gagal } akhir = Akhir::berjalan;
    std::optional<std::uint64_t> diakui;
};

// After every byte of a `panjang`-byte delivery was accepted by the socket and its sending
// side shut: "ok" only once the printer has taken them all. Calls `lihat(tenggat)` (which
// returns once something changed, a short while passed, or `tenggat` came) until the printer
// closed its side, or acknowledged all `panjang` bytes (a printer that never closes), under
// the stall rule: the tenggat is BATAS_MACET after the last acknowledgement that moved (or
// the start), or `akhir` when that is sooner; where no count is told, only the close ends it
// well within that bound. True then; false at a failed connection or a tenggat.
template <class Lihat>
bool tunggu_tuntas(std::uint64_t panjang, std::optional<JamTunggu::Waktu> akhir, JamTunggu& jam, Lihat&& lihat) {
    auto gerak = jam.sekarang();
    std::uint64_t diakui = 0;
    for (;;) {
        auto tenggat = gerak + BATAS_MACET;
        if (akhir) tenggat = std::min(tenggat, *akhir);
        if (jam.sekarang() >= tenggat) return false;
        const LihatTuntas lihatan = lihat(tenggat);
        if (lihatan.akhir == LihatTuntas::Akhir::ditutup) return true;
        if (lihatan.akhir == LihatTuntas::Akhir::gagal) return false;
        if (!lihatan.diakui) continue;
        if (*lihatan.diakui >= panjang) return true;
        if (*lihatan.diakui > diakui) {
            diakui = *lihatan.diakui;
            gerak = jam.sekarang();
        }
    }
}

}  // namespace pelanto
