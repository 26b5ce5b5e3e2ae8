#pragma once
// The Windows implementations of the services the commands are handed.

#include <cstdint>
#include <memory>
#include <span>

#include "perangkat/penyimpanan_os.h"
#include "perangkat/printer_os.h"

namespace pelanto {

std::unique_ptr<PenyimpananOS> buat_penyimpanan_windows();
std::unique_ptr<PrinterOS> buat_printer_windows();

// BCryptGenRandom with the system's preferred generator.
bool acak_windows(std::span<std::uint8_t> keluaran);

// SetThreadExecutionState. The request belongs to the calling thread: call it on the UI
// thread only.
void minta_status_eksekusi(std::uint32_t nilai);

}  // namespace pelanto
