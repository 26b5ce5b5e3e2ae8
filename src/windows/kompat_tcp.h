#pragma once
// SIO_TCP_INFO and its version-0 answer (Windows 10 1703 and later). MinGW-w64 shows them
// only for NTDDI_VERSION >= NTDDI_WIN10_RS2, which a _WIN32_WINNT of 0x0A00 never reaches:
// they are declared here under names of our own with the Windows SDK's values and layout.

#include <winsock2.h>

namespace pelanto::kompat {

inline constexpr DWORD sio_tcp_info = _WSAIORW(IOC_VENDOR, 39);  // SIO_TCP_INFO

inline constexpr int tcp_fin_wait_2 = 9;  // TCPSTATE_FIN_WAIT_2: our FIN is acknowledged
inline constexpr int tcp_time_wait = 10;  // TCPSTATE_TIME_WAIT: both sides closed

// TCP_INFO_v0.
struct InfoTcp0 {
    int State;  // TCPSTATE
    ULONG Mss;
    ULONG64 ConnectionTimeMs;
    BOOLEAN TimestampsEnabled;
    ULONG RttUs;
    ULONG MinRttUs;
    ULONG BytesInFlight;
    ULONG Cwnd;
    ULONG SndWnd;
    ULONG RcvWnd;
    ULONG RcvBuf;
    ULONG64 BytesOut;
    ULONG64 BytesIn;
    ULONG BytesReordered;
    ULONG BytesRetrans;
    ULONG FastRetrans;
    ULONG DupAcksIn;
    ULONG TimeoutEpisodes;
    UCHAR SynRetrans;
};

}  // namespace pelanto::kompat
