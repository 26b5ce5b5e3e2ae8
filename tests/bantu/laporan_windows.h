#pragma once
// For the test helpers that run under Wine and report what they see as JSON lines: window
// texts read back, and wide text written as JSON strings or quoted for a command line.

#include <windows.h>

#include <cstdio>
#include <string>

namespace pelanto::uji {

inline std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// A JSON string with the text's UTF-8 bytes; control characters escaped as \u00XX.
inline std::string json_teks(const std::wstring& w) {
    std::string hasil = "\"";
    for (unsigned char c : utf8(w)) {
        if (c == '"' || c == '\\') {
            hasil += '\\';
            hasil += static_cast<char>(c);
        } else if (c < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            hasil += b;
        } else {
            hasil += static_cast<char>(c);
        }
    }
    return hasil + "\"";
}

inline std::wstring teks_jendela(HWND h) {
    wchar_t b[4096];
    const int n = GetWindowTextW(h, b, 4096);
    return std::wstring(b, static_cast<std::size_t>(n > 0 ? n : 0));
}

inline std::wstring kelas_jendela(HWND h) {
    wchar_t b[256];
    const int n = GetClassNameW(h, b, 256);
    return std::wstring(b, static_cast<std::size_t>(n > 0 ? n : 0));
}

// The first visible top-level window of process `pid` that `cocok(HWND)` accepts; null when
// there is none.
template <class F>
HWND cari_jendela_proses(DWORD pid, F cocok) {
    struct Cari {
        DWORD pid;
        F* cocok;
        HWND hasil;
    } cari{pid, &cocok, nullptr};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* c = reinterpret_cast<Cari*>(l);
            DWORD milik = 0;
            GetWindowThreadProcessId(h, &milik);
            if (milik != c->pid || !IsWindowVisible(h) || !(*c->cocok)(h)) return TRUE;
            c->hasil = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&cari));
    return cari.hasil;
}

// A dialog as JSON: {"judul": title, "anak": [{"kelas", "id", "teks"} for each visible
// control], "ikon": whether it shows an icon}. Wine draws a task dialog's icon in a Static of
// its own, which another process cannot read back (icon handles do not cross processes
// there): it is reported as there or not, and left out of "anak".
inline std::string laporan_dialog(HWND d) {
    std::string s = "{\"judul\":" + json_teks(teks_jendela(d)) + ",\"anak\":[";
    bool pertama = true, ikon = false;
    for (HWND a = GetWindow(d, GW_CHILD); a; a = GetWindow(a, GW_HWNDNEXT)) {
        if (!IsWindowVisible(a)) continue;
        if (kelas_jendela(a) == L"Static" && (GetWindowLongPtrW(a, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            ikon = true;
            continue;
        }
        if (!pertama) s += ",";
        pertama = false;
        s += "{\"kelas\":" + json_teks(kelas_jendela(a)) + ",\"id\":" + std::to_string(GetDlgCtrlID(a)) +
             ",\"teks\":" + json_teks(teks_jendela(a)) + "}";
    }
    return s + std::string("],\"ikon\":") + (ikon ? "true" : "false") + "}";
}

// A rectangle as the JSON array [left, top, right, bottom].
inline std::string kotak_json(const RECT& r) {
    char b[96];
    std::snprintf(b, sizeof b, "[%ld,%ld,%ld,%ld]", r.left, r.top, r.right, r.bottom);
    return b;
}

// One argument of a command line, in double quotes (the arguments here hold no backslash
// before a quote).
inline std::wstring kutip(const std::wstring& a) {
    std::wstring hasil = L"\"";
    for (wchar_t c : a) {
        if (c == L'"') hasil += L'\\';
        hasil += c;
    }
    return hasil + L"\"";
}

}  // namespace pelanto::uji
