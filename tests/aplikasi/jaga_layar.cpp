// Test helper, run under Wine as the command of a virtual desktop's owner:
//
//   explorer /desktop=NAME,WxH jaga_layar.exe PORT
//
// Wine's explorer starts the command only once it has made the desktop, its window and its
// display settings, so this helper running at all means the desktop is ready. It connects to
// the test on loopback PORT and reports, as one JSON line, the desktop window's size and the
// process that owns it: {"lebar": W, "tinggi": H, "pemilik": PID, "sendiri": PID}. A desktop
// owned by this helper's own process (explorer found none and made one for it) or of another
// size is not the desktop the test asked for, and the test can tell.
//
// While the connection stays open the desktop has a user, so Wine does not close it between
// the programs a test starts in it. When the test closes the connection, the helper posts
// WM_CLOSE to the desktop window, which ends its owner, and ends: the test then waits for the
// owner to be gone before it stops the desktop's X server.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("pakai: jaga_layar PORT\n", stderr);
        return 2;
    }
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return 3;
    sockaddr_in alamat{};
    alamat.sin_family = AF_INET;
    alamat.sin_port = htons(static_cast<unsigned short>(_wtoi(argv[1])));
    alamat.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET || connect(s, reinterpret_cast<sockaddr*>(&alamat), sizeof alamat) != 0) return 3;

    const HWND desktop = GetDesktopWindow();
    RECT r{};
    GetWindowRect(desktop, &r);
    DWORD pemilik = 0;
    GetWindowThreadProcessId(desktop, &pemilik);
    const std::string laporan = "{\"lebar\":" + std::to_string(r.right - r.left) +
                                ",\"tinggi\":" + std::to_string(r.bottom - r.top) +
                                ",\"pemilik\":" + std::to_string(pemilik) +
                                ",\"sendiri\":" + std::to_string(GetCurrentProcessId()) + "}\n";
    send(s, laporan.data(), static_cast<int>(laporan.size()), 0);

    // Until the test closes the connection (or its process is gone).
    char buf[64];
    while (recv(s, buf, sizeof buf, 0) > 0) {
    }
    closesocket(s);
    PostMessageW(desktop, WM_CLOSE, 0, 0);
    return 0;
}
