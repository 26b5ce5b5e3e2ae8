#include "windows/layanan_windows.h"

namespace pelanto {

std::unique_ptr<PenyimpananOS> buat_penyimpanan_windows() { return std::make_unique<PenyimpananOS>(); }

}  // namespace pelanto
