#include "inti/argumen.h"
#include "perangkat/jendela_os.h"
#include "perangkat/perintah_perangkat.h"

namespace pelanto {

void jalankan_layar_penuh(Panggilan p, Layanan& layanan) {
    // Only the main window, whose one web view carries the window's own label, may ask.
    if (!p.jendela || *p.jendela != "utama" || layanan.jendela_utama == nullptr)
        return p.penjawab.jawab(gagal("The calling webview is not the only webview of a window."));
    auto nyala = ambil_boolean(p.argumen, p.perintah, "nyala");
    if (!nyala) return p.penjawab.jawab(nyala.galat());
    if (!layanan.jendela_utama->minta_layar_penuh(nyala.nilai()))
        return p.penjawab.jawab(gagal("Gagal mengubah layar penuh."));
    p.penjawab.jawab(nlohmann::json(nullptr));
}

}  // namespace pelanto
