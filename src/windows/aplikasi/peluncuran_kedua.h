#pragma once
// The hand-over from a later launch to the main window of the first: a message registered
// with Windows under a fixed name, sent by the later launch with a bounded wait, and answered
// by the main window with a fixed value once it has come to the front.

#include <windows.h>

#include <optional>

namespace pelanto {

// The answer that tells the later launch the main window took the hand-over.
inline constexpr LRESULT JAWABAN_PELUNCURAN_KEDUA = 0x50565A31;

// The registered message; 0 when Windows could not register it.
UINT pesan_peluncuran_kedua() noexcept;

// Lets the hand-over message through to `hwnd` from launches of lower integrity (a normal
// start while the first runs as administrator), which Windows would otherwise refuse to
// deliver. False: not let through (the later launch then shows its dialog).
bool izinkan_peluncuran_kedua(HWND hwnd) noexcept;

// For the main window's procedure: the hand-over message restores the window if it is
// minimised and makes it the foreground window (the later launch has allowed that), and is
// answered JAWABAN_PELUNCURAN_KEDUA; every other message gives nothing and stays the
// window's. Takes no time worth the name and opens nothing.
std::optional<LRESULT> sambut_peluncuran_kedua(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept;

}  // namespace pelanto
