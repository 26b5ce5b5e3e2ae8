#include "windows/layanan_windows.h"

namespace pelanto {

std::unique_ptr<PrinterOS> buat_printer_windows() { return std::make_unique<PrinterOS>(); }

}  // namespace pelanto
