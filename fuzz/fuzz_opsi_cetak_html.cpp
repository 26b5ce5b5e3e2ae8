// The arguments of cetak_html (the document and the options) from any bytes read as JSON.
// Besides not crashing: every refusal is one of the fixed messages (an unknown member's
// names the member), and accepted options are within their ranges: a width of a multiple
// of 8 in 256–832, copies 1–99, margins 0–50.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "perangkat/opsi_cetak_html.h"

namespace {

const std::set<std::string> PESAN = {
    "Opsi cetak harus berupa objek.",
    "Opsi cara harus \"raster\" atau \"driver\".",
    "Opsi lebarMm harus 80 atau 58.",
    "Opsi titik harus kelipatan 8 dari 256 sampai 832.",
    "Opsi potong harus true atau false.",
    "Opsi bukaLaci harus true atau false.",
    "Opsi lanskap harus true atau false.",
    "Opsi kertas harus \"A4\", \"A5\", atau \"Letter\".",
    "Opsi salinan harus bilangan bulat 1 sampai 99.",
    "Opsi marginMm harus angka 0 sampai 50.",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto argumen = nlohmann::json::parse(data, data + size, nullptr, false);
    if (argumen.is_discarded()) return 0;

    const auto html = pelanto::urai_html_cetak(argumen);
    if (!html.ok() && html.pesan() != "HTML struk harus berupa teks." &&
        html.pesan() != "HTML struk terlalu besar (lebih dari 2 MiB).")
        std::abort();

    const auto opsi = pelanto::urai_opsi_cetak_html(argumen);
    if (!opsi.ok()) {
        const auto& p = opsi.pesan();
        const bool tak_dikenal = p.starts_with("Opsi cetak \"") && p.ends_with("\" tidak dikenal.");
        if (!tak_dikenal && !PESAN.count(p)) std::abort();
        return 0;
    }
    const auto& o = opsi.nilai();
    if (o.lebar_titik % 8 != 0 || o.lebar_titik < 256 || o.lebar_titik > 832) std::abort();
    if (o.salinan < 1 || o.salinan > 99) std::abort();
    if (!(o.margin_mm >= 0.0 && o.margin_mm <= 50.0)) std::abort();
    return 0;
}
