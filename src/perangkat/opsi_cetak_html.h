#pragma once
// The arguments of `cetak_html` beside the printer: the document and its options, each
// checked before anything is drawn, resolved or sent.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "inti/hasil.h"
#include "perangkat/cetak_html_os.h"

namespace pelanto {

// 2 MiB of UTF-8: far above any receipt or invoice, low enough that one document never
// weighs on the web engine or the bridge.
inline constexpr std::size_t BATAS_HTML_CETAK = 2u * 1024u * 1024u;

// Two metres of paper at 8 dots per millimetre.
inline constexpr std::uint32_t TINGGI_MAKS_TITIK = 16'000;
inline constexpr const char* PESAN_STRUK_TERLALU_PANJANG = "Struk lebih panjang dari 2 meter kertas, tidak dicetak.";

// The printable width of the receipt papers: 72 mm of 80 mm paper, 48 mm of 58 mm paper.
inline constexpr std::uint32_t TITIK_KERTAS_80 = 576;
inline constexpr std::uint32_t TITIK_KERTAS_58 = 384;

enum class CaraCetakHtml { raster, driver };

struct OpsiCetakHtml {
    CaraCetakHtml cara = CaraCetakHtml::raster;
    // Raster: the drawing's width in dots, from lebarMm or titik.
    std::uint32_t lebar_titik = TITIK_KERTAS_80;
    bool potong = true;
    bool buka_laci = false;
    // Driver.
    KertasDriver kertas = KertasDriver::a4;
    std::uint32_t salinan = 1;
    bool lanskap = false;
    double margin_mm = 10.0;
};

// The document: a JSON string of at most BATAS_HTML_CETAK bytes. Missing or of any other
// type: "HTML struk harus berupa teks."; longer: "HTML struk terlalu besar (lebih dari 2 MiB)."
Hasil<std::string> urai_html_cetak(const nlohmann::json& argumen);

// The options object. Every member is checked whichever way is chosen (so one options
// object can serve both ways), each way uses its own; `titik` wins over `lebarMm`. A member
// this shell does not know is refused, naming it: a misspelt "bukalaci" that were ignored
// would print without opening the drawer and no one would learn why. Missing: every
// default. Not an object: "Opsi cetak harus berupa objek.". The first fault met is the
// answer: an unknown member, then cara, lebarMm, titik, potong, bukaLaci, lanskap, kertas,
// salinan, marginMm (a value of the wrong type gets the member's own message).
Hasil<OpsiCetakHtml> urai_opsi_cetak_html(const nlohmann::json& argumen);

}  // namespace pelanto
