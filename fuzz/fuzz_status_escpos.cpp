// The asking and reading of a network printer's real-time status on whatever a printer may
// send: the input is the sequence of reads the connection hands out, each a length byte and
// that many bytes (0xFF: the printer closes). Besides not crashing and ending: at most the
// three requests DLE EOT 1, 2, 4, in that order; a reply kept only for a request that was
// sent, and always a status byte; ready only on three replies read from the printer itself.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "perangkat/status_escpos.h"

namespace {

class SambunganFuzz final : public pelanto::SambunganStatus {
public:
    SambunganFuzz(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool kirim(std::span<const std::uint8_t> bita) override {
        terkirim.emplace_back(bita.begin(), bita.end());
        return true;
    }
    std::optional<std::vector<std::uint8_t>> terima(Waktu) override {
        if (pos_ >= size_) return std::vector<std::uint8_t>{};
        const std::uint8_t panjang = data_[pos_++];
        if (panjang == 0xFF) return std::nullopt;
        std::vector<std::uint8_t> isi;
        for (std::uint8_t i = 0; i < panjang && pos_ < size_; ++i) isi.push_back(data_[pos_++]);
        return isi;
    }

    std::vector<std::vector<std::uint8_t>> terkirim;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SambunganFuzz sambungan(data, size);
    const auto balasan =
        pelanto::tanya_status_escpos(sambungan, std::chrono::steady_clock::now() + std::chrono::seconds(10));

    const std::array<std::optional<std::uint8_t>, 3> urut{balasan.printer, balasan.offline, balasan.kertas};
    const std::uint8_t n[3] = {1, 2, 4};
    if (sambungan.terkirim.size() > 3) std::abort();  // none when the printer closed before the first
    for (std::size_t i = 0; i < sambungan.terkirim.size(); ++i)
        if (sambungan.terkirim[i] != std::vector<std::uint8_t>{0x10, 0x04, n[i]}) std::abort();
    std::size_t dijawab = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!urut[i]) continue;
        ++dijawab;
        if (i >= sambungan.terkirim.size() || !pelanto::bita_status(*urut[i])) std::abort();
    }

    const auto status = pelanto::baca_status_escpos(balasan);
    if (pelanto::bisa_mencetak(status.keadaan) && (dijawab != 3 || status.sumber != pelanto::SumberStatus::printer))
        std::abort();
    if (status.antrean) std::abort();
    return 0;
}
