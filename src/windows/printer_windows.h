#pragma once
// The Windows calls behind PrinterOS, one function per operation; PrinterOS's comments
// give their contracts.

#include "perangkat/printer_os.h"

namespace pelanto {

std::optional<std::vector<std::u16string>> enum_printer_windows();
CetakanSpooler cetak_raw_windows(const std::u16string& nama, std::span<const std::uint8_t> data);
// Without `batas`: the fixed 5-second connect and 10-second send time-outs. With it: the
// connect waits at most `batas`, each send at most what is left of it.
AkhirJaringan kirim_tcp_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port, std::span<const std::uint8_t> data,
                                std::optional<std::chrono::milliseconds> batas = std::nullopt);
BacaanSpooler baca_spooler_windows(const std::u16string& nama);
BacaanPekerjaan baca_pekerjaan_windows(const std::u16string& nama, std::uint32_t id);
AkhirHapusPekerjaan hapus_pekerjaan_windows(const std::u16string& nama, std::uint32_t id);
std::optional<std::vector<PekerjaanSpooler>> daftar_pekerjaan_windows(const std::u16string& nama);
std::optional<std::u16string> pengguna_proses_windows();
std::unique_ptr<SambunganStatus> sambung_status_windows(std::array<std::uint8_t, 4> alamat, std::uint16_t port,
                                                        std::chrono::milliseconds batas_sambung);

}  // namespace pelanto
