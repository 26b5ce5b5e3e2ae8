#include "perangkat/kirim_bertahap.h"

namespace pelanto {

std::vector<std::size_t> ujung_potongan(std::span<const std::uint8_t> data) {
    std::vector<std::size_t> ujung;
    std::size_t awal = 0;
    // ESC @ starts a drawn receipt; then each GS v 0 m xL xH yL yH carries xL+xH*256 bytes a
    // row for yL+yH*256 rows.
    if (data.size() >= 2 && data[0] == 0x1B && data[1] == 0x40) {
        awal = 2;
        while (data.size() - awal >= 8 && data[awal] == 0x1D && data[awal + 1] == 0x76 && data[awal + 2] == 0x30) {
            const std::size_t lebar = data[awal + 4] | std::size_t(data[awal + 5]) << 8;
            const std::size_t tinggi = data[awal + 6] | std::size_t(data[awal + 7]) << 8;
            const std::size_t panjang = 8 + lebar * tinggi;
            if (panjang > data.size() - awal) break;  // a band cut short: the rest in plain pieces
            awal += panjang;
            ujung.push_back(awal);
        }
        if (ujung.empty()) awal = 0;  // no band: ESC @ goes with what follows it
    }
    while (awal < data.size()) {
        awal += std::min(BITA_POTONGAN, data.size() - awal);
        ujung.push_back(awal);
    }
    return ujung;
}

}  // namespace pelanto
