#pragma once
// The headless host's stand-in for the main window: it takes fullscreen requests the way the
// real window does (posted to the UI thread, applied there, then the execution-state request
// made there) and remembers what it was asked.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>

#include "perangkat/jendela_os.h"

namespace pelanto {

inline constexpr UINT WM_PELANTO_LAYAR_PENUH = WM_APP + 1;

class JendelaTiruan final : public JendelaOS {
public:
    explicit JendelaTiruan(DWORD utas_ui) : utas_ui_(utas_ui) {}

    bool minta_layar_penuh(bool nyala) override;
    void tutup() { tertutup_ = true; }  // the loop has ended: no request is accepted any more

    // UI thread only.
    void terapkan(bool nyala);
    bool layar_penuh() const { return layar_penuh_; }
    std::optional<std::uint32_t> status_eksekusi() const { return status_eksekusi_; }

private:
    const DWORD utas_ui_;
    std::atomic<bool> tertutup_{false};
    bool layar_penuh_ = false;
    std::optional<std::uint32_t> status_eksekusi_;
};

}  // namespace pelanto
