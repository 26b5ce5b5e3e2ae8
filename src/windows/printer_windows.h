#pragma once
// The Windows calls behind PrinterOS, one function per operation; PrinterOS's comments
// give their contracts.

#include "perangkat/printer_os.h"

namespace pelanto {

std::optional<std::vector<std::u16string>> enum_printer_windows();
// `saat_dimulai`, when given, is called with the job's id between StartDocPrinterW and the
// document's end.
CetakanSpooler cetak_raw_windows(const std::u16string& nama, std::span<const std::uint8_t> data,
                                 const std::function<void(std::uint32_t)>* saat_dimulai = nullptr);
// Without `batas`: the fixed 5-second connect time-out, then the bytes in pieces until every
// one is taken or the printer takes none for BATAS_MACET. With it: the connect waits at most
// `batas`, and the sending ends once `batas` has passed since the call.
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
