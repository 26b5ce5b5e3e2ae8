#pragma once
// The Windows calls behind PrinterOS, one function per operation; PrinterOS's comments
// give their contracts.

#include "perangkat/printer_os.h"

namespace pelanto {

std::optional<std::vector<std::u16string>> enum_printer_windows();
AkhirSpooler cetak_raw_windows(const std::u16string& nama, std::span<const std::uint8_t> data);
AkhirJaringan kirim_tcp_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                std::span<const std::uint8_t> data);
BacaanSpooler baca_spooler_windows(const std::u16string& nama);
std::unique_ptr<SambunganStatus> sambung_status_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                                        std::chrono::milliseconds batas_sambung);

}  // namespace pelanto
