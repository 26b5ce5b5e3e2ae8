#pragma once
// A lock per name, for work that must not overlap on one file while work on other files
// runs freely. Entries live only while someone holds or waits for them, so the table does
// not grow with the number of names ever used.

#include <cstddef>
#include <map>
#include <mutex>

#include "perangkat/penyimpanan_os.h"

namespace pelanto {

class GembokPerNama {
public:
    class Genggaman;

    // Blocks until no other holder of the same name is left, then holds it until the
    // returned guard is destroyed.
    [[nodiscard]] Genggaman kunci(const JalurOS& nama);

    // Names with a holder or a waiter; for tests.
    std::size_t jumlah_entri();

private:
    struct Entri {
        std::mutex kunci;
        std::size_t pemakai = 0;
    };
    void lepas(std::map<JalurOS, Entri>::iterator it);

    std::mutex kunci_tabel_;
    std::map<JalurOS, Entri> tabel_;  // map nodes stay put while other names come and go
};

class GembokPerNama::Genggaman {
public:
    Genggaman(Genggaman&& lain) noexcept;
    Genggaman& operator=(Genggaman&&) = delete;
    Genggaman(const Genggaman&) = delete;
    Genggaman& operator=(const Genggaman&) = delete;
    ~Genggaman();

private:
    friend class GembokPerNama;
    Genggaman(GembokPerNama* pemilik, std::map<JalurOS, Entri>::iterator it) : pemilik_(pemilik), it_(it) {}

    GembokPerNama* pemilik_;
    std::map<JalurOS, Entri>::iterator it_;
};

}  // namespace pelanto
