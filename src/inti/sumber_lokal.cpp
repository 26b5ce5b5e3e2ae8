#include "inti/sumber_lokal.h"

namespace pelanto {

std::string alamat_awal(const Konfigurasi& k) { return "http://" + std::string(k.host_lokal) + "/index.html"; }

std::string filter_sumber_lokal(const Konfigurasi& k) { return "http://" + std::string(k.host_lokal) + "/*"; }

JawabanLokal jawab_sumber_lokal(const Konfigurasi& k, std::string_view uri) {
    const JawabanLokal tidak_ada{404, "Not Found", {}, {}};
    const std::string asal = "http://" + std::string(k.host_lokal);
    if (!uri.starts_with(asal)) return tidak_ada;
    std::string_view jalur = uri.substr(asal.size());
    // Anything but a path here (a port, a longer host name, user info) is another origin.
    if (!jalur.starts_with('/')) return tidak_ada;
    jalur = jalur.substr(0, jalur.find_first_of("?#"));
    const Aset* aset = k.cari_aset(jalur);
    if (aset == nullptr) return tidak_ada;
    return {200, "OK", aset->tipe, aset->isi};
}

}  // namespace pelanto
