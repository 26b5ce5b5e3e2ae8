#include "perangkat/layar_pelanggan.h"

#include <memory>

#include "perangkat/layar_pelanggan_os.h"
#include "perangkat/perintah_perangkat.h"

namespace pelanto {

Hasil<std::string> pesan_layar_pelanggan(const nlohmann::json& argumen) {
    const auto bukan_json = gagal(std::string(PESAN_LAYAR_BUKAN_JSON));
    if (!argumen.is_object()) return bukan_json;
    const auto it = argumen.find("json");
    if (it == argumen.end() || !it->is_string()) return bukan_json;
    const auto& teks = it->get_ref<const std::string&>();
    if (teks.size() > BATAS_PESAN_LAYAR) return gagal(std::string(PESAN_LAYAR_TERLALU_BESAR));
    // One value, nothing around it but white space: the display page's handler gets one
    // value, and PostWebMessageAsJson refuses anything else.
    if (!nlohmann::json::accept(teks)) return bukan_json;
    return teks;
}

void jalankan_layar_pelanggan(Panggilan p, Layanan& layanan) {
    auto pesan = pesan_layar_pelanggan(p.argumen);
    if (!pesan) return p.penjawab.jawab(pesan.galat());
    if (layanan.layar_pelanggan == nullptr) return;  // no display in this host: the fixed message
    auto penjawab = std::make_shared<Penjawab>(std::move(p.penjawab));
    // Refused only while the program closes: the responder, released, answers the fixed message.
    static_cast<void>(layanan.layar_pelanggan->kirim(std::move(pesan.nilai()), [penjawab](bool diterima) {
        penjawab->jawab(nlohmann::json(diterima));
    }));
}

}  // namespace pelanto
