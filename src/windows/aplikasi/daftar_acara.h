#pragma once
// The registrations a feature makes on WebView2 objects (event handlers, resource filters),
// each kept as the call that undoes it. They are undone in reverse order, once, when the
// owner goes or asks, so that nothing calls back into an owner that no longer exists.

#include <functional>
#include <utility>
#include <vector>

namespace pelanto {

class DaftarAcara {
public:
    DaftarAcara() = default;
    DaftarAcara(const DaftarAcara&) = delete;
    DaftarAcara& operator=(const DaftarAcara&) = delete;
    ~DaftarAcara() { lepas_semua(); }

    // `lepas` undoes one registration that has just succeeded. It must not throw.
    void tambah(std::function<void()> lepas) { pelepas_.push_back(std::move(lepas)); }

    void lepas_semua() noexcept {
        while (!pelepas_.empty()) {
            auto lepas = std::move(pelepas_.back());
            pelepas_.pop_back();
            if (lepas) lepas();
        }
    }

    std::size_t jumlah() const noexcept { return pelepas_.size(); }

private:
    std::vector<std::function<void()>> pelepas_;
};

}  // namespace pelanto
