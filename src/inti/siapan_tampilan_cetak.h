#pragma once
// The layout the print view is set up with over DevTools before a receipt's document is handed
// over, kept from one print to the next. The engine keeps an emulated layout across
// navigations, so a view already laid out as a print needs is not asked again: a print then
// goes straight to its document. What the view has is forgotten whenever it cannot be
// trusted (a new view, a DevTools call that failed, the other way of drawing), and the next
// print asks for all of it again.

#include <optional>
#include <vector>

namespace pelanto {

enum class PanggilanSiapan {
    atur_metrik,        // Emulation.setDeviceMetricsOverride at the drawing's layout width
    sembunyikan_gulir,  // Emulation.setScrollbarsHidden
    hapus_metrik,       // Emulation.clearDeviceMetricsOverride: laid out on the driver's paper
};

// The layout a print needs: a drawing's width in CSS px, or none (a driver print).
using TataCetak = std::optional<double>;

class SiapanTampilanCetak {
public:
    // The set-up calls, in order, that a print laid out as `tata` needs before its document.
    std::vector<PanggilanSiapan> panggilan(const TataCetak& tata) const;
    // The calls `panggilan(tata)` gave have all succeeded.
    void terpasang(const TataCetak& tata) noexcept;
    // Nothing is known of the view's layout any more.
    void lupakan() noexcept;

private:
    bool dikenal_ = false;   // tata_ is what the view has
    TataCetak tata_;
    bool gulir_tersembunyi_ = false;
};

}  // namespace pelanto
