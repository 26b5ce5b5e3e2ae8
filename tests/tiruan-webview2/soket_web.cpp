/*
 * Provides a blocking HTTP GET and a small WebSocket client over Winsock. Both open a TCP
 * connection and read the response head the same way; the WebSocket then goes on to exchange
 * frames. One thread is meant to sit in terima while others send, and a mutex keeps their frames
 * whole. Closing shuts the connection down to wake the reader, and the handle is released only by
 * the destructor.
 */
#include "soket_web.h"

#include <ws2tcpip.h>

#include <cstring>
#include <memory>
#include <random>

namespace tiruan {
namespace {

bool mulai_winsock() noexcept {
    // The static runs WSAStartup once for the process, even with several threads arriving
    // together, and keeps its result, a failure included.
    static const bool siap = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return siap;
}

SOCKET sambung_tcp(const std::string& host, unsigned short port) {
    if (!mulai_winsock()) return INVALID_SOCKET;
    sockaddr_in alamat{};
    alamat.sin_family = AF_INET;
    alamat.sin_port = htons(port);
    if (InetPtonA(AF_INET, host.c_str(), &alamat.sin_addr) != 1) return INVALID_SOCKET;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return s;
    if (connect(s, reinterpret_cast<sockaddr*>(&alamat), sizeof alamat) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    BOOL tanpa_tunda = TRUE;
    // Without this, small commands could be held back while TCP waits to fill a packet.
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&tanpa_tunda), sizeof tanpa_tunda);
    return s;
}

bool kirim_semua(SOCKET s, const char* data, std::size_t n) {
    while (n > 0) {
        // send may take only part of the data, so the loop goes on from where it stopped.
        const int k = send(s, data, static_cast<int>(n), 0);
        if (k <= 0) return false;
        data += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Reads an HTTP response's head (up to the blank line) and returns it; `sisa` gets what
// was read past it.
std::optional<std::string> baca_kepala(SOCKET s, std::string& sisa) {
    std::string data;
    char buf[4096];
    for (;;) {
        const auto akhir = data.find("\r\n\r\n");
        if (akhir != std::string::npos) {
            sisa = data.substr(akhir + 4);
            // Two of the four bytes are kept, so the last header line still ends in its line
            // break.
            return data.substr(0, akhir + 2);
        }
        // Bounds a head that never ends. The check comes before each read, so data can pass the
        // limit by one buffer.
        if (data.size() > 65536) return std::nullopt;
        const int k = recv(s, buf, sizeof buf, 0);
        if (k <= 0) return std::nullopt;
        data.append(buf, static_cast<std::size_t>(k));
    }
}

int status_dari(const std::string& kepala) {
    // "HTTP/1.1 101 Switching Protocols"
    const auto spasi = kepala.find(' ');
    // 0 equals neither 200 nor 101, so a malformed head is refused by both callers.
    if (spasi == std::string::npos) return 0;
    return std::atoi(kepala.c_str() + spasi + 1);
}

std::string huruf_kecil(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::optional<std::size_t> panjang_isi(const std::string& kepala) {
    const std::string kecil = huruf_kecil(kepala);
    // Header names ignore case, hence the lowered copy. The leading line break makes the name
    // match only at the start of a line, and 17 is the length of the text searched for.
    const auto p = kecil.find("\r\ncontent-length:");
    if (p == std::string::npos) return std::nullopt;
    return static_cast<std::size_t>(std::strtoull(kecil.c_str() + p + 17, nullptr, 10));
}

}  // namespace

std::optional<std::string> ambil_http(const std::string& host, unsigned short port, const std::string& path) {
    const SOCKET s = sambung_tcp(host, port);
    if (s == INVALID_SOCKET) return std::nullopt;
    // Closes the socket on every way out of the function.
    std::unique_ptr<void, void (*)(void*)> penutup(reinterpret_cast<void*>(s),
                                                     [](void* p) { closesocket(reinterpret_cast<SOCKET>(p)); });
    const std::string minta = "GET " + path + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) +
                              "\r\nConnection: close\r\n\r\n";
    if (!kirim_semua(s, minta.data(), minta.size())) return std::nullopt;
    std::string isi;
    const auto kepala = baca_kepala(s, isi);
    if (!kepala || status_dari(*kepala) != 200) return std::nullopt;
    const auto panjang = panjang_isi(*kepala);
    char buf[4096];
    // With no length given, the body runs until the server closes, which "Connection: close" asks
    // for.
    while (!panjang || isi.size() < *panjang) {
        const int k = recv(s, buf, sizeof buf, 0);
        if (k <= 0) break;
        isi.append(buf, static_cast<std::size_t>(k));
    }
    // A body cut short counts as a failure, while bytes beyond the stated length are dropped.
    if (panjang && isi.size() < *panjang) return std::nullopt;
    if (panjang) isi.resize(*panjang);
    return isi;
}

std::unique_ptr<SoketWeb> SoketWeb::sambung(const std::string& host, unsigned short port, const std::string& path) {
    const SOCKET s = sambung_tcp(host, port);
    if (s == INVALID_SOCKET) return nullptr;
    // From here the object owns the handle, so each early return below closes it.
    std::unique_ptr<SoketWeb> soket(new SoketWeb(s));
    // The key only has to be 16 bytes in Base64; DevTools checks nothing else of it.
    const std::string minta = "GET " + path + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGlydWFuLXdlYnZpZXcyIQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    if (!kirim_semua(s, minta.data(), minta.size())) return nullptr;
    std::string sisa;
    const auto kepala = baca_kepala(s, sisa);
    // The server speaks only after our first frame, so nothing can follow the head yet.
    if (!kepala || status_dari(*kepala) != 101 || !sisa.empty()) return nullptr;
    return soket;
}

SoketWeb::~SoketWeb() { closesocket(soket_); }

void SoketWeb::tutup() noexcept {
    // Waits for a frame being sent to finish; later senders then see tertutup_ and give up.
    std::lock_guard kunci(kirim_);
    tertutup_ = true;
    // Wakes a reader blocked in recv; the handle itself stays until the owner goes.
    shutdown(soket_, SD_BOTH);
}

bool SoketWeb::kirim_teks(const std::string& teks) { return kirim_bingkai(0x1, teks); }

bool SoketWeb::kirim_bingkai(unsigned char opcode, const std::string& isi) {
    // A client masks every frame (RFC 6455 5.3).
    thread_local std::minstd_rand acak{std::random_device{}()};
    std::string bingkai;
    // 14 is the largest header: 2 bytes, 8 of length and 4 of mask.
    bingkai.reserve(isi.size() + 14);
    // 0x80 marks the final frame, so a message always goes out in one piece.
    bingkai.push_back(static_cast<char>(0x80 | opcode));
    const std::size_t n = isi.size();
    // The length takes the shortest of three forms, with 0x80 as the mask bit. 125 fits in the
    // second byte, 300 is sent as 126 then 0x01 0x2C, and 70000 as 127 then eight bytes, high byte
    // first.
    if (n < 126) {
        bingkai.push_back(static_cast<char>(0x80 | n));
    } else if (n <= 0xFFFF) {
        bingkai.push_back(static_cast<char>(0x80 | 126));
        bingkai.push_back(static_cast<char>(n >> 8));
        bingkai.push_back(static_cast<char>(n & 0xFF));
    } else {
        bingkai.push_back(static_cast<char>(0x80 | 127));
        for (int i = 7; i >= 0; --i) bingkai.push_back(static_cast<char>((static_cast<unsigned long long>(n) >> (8 * i)) & 0xFF));
    }
    const unsigned long topeng = static_cast<unsigned long>(acak());
    char t[4] = {static_cast<char>(topeng >> 24), static_cast<char>(topeng >> 16), static_cast<char>(topeng >> 8),
                 static_cast<char>(topeng)};
    bingkai.append(t, 4);
    for (std::size_t i = 0; i < n; ++i) bingkai.push_back(static_cast<char>(isi[i] ^ t[i % 4]));
    // Taken only for the send, so a pong from the reader thread cannot land in the middle of
    // another thread's frame.
    std::lock_guard kunci(kirim_);
    if (tertutup_) return false;
    return kirim_semua(soket_, bingkai.data(), bingkai.size());
}

// Fills exactly n bytes, since recv may return fewer. For n = 0 it succeeds without touching the
// socket, which an empty payload relies on.
bool SoketWeb::baca_penuh(char* tujuan, std::size_t n) {
    while (n > 0) {
        const int k = recv(soket_, tujuan, static_cast<int>(n), 0);
        if (k <= 0) return false;
        tujuan += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Returns the next whole message and deals with control frames on the way. Nothing is returned for
// a close frame, a failed read or an oversized frame alike, and baca takes that as the end of the
// connection.
std::optional<std::string> SoketWeb::terima() {
    std::string pesan;
    for (;;) {
        unsigned char kepala[2];
        if (!baca_penuh(reinterpret_cast<char*>(kepala), 2)) return std::nullopt;
        const bool akhir = (kepala[0] & 0x80) != 0;
        const unsigned char opcode = kepala[0] & 0x0F;
        unsigned long long n = kepala[1] & 0x7F;
        if (n == 126 || n == 127) {
            unsigned char p[8];
            const std::size_t lebar = n == 126 ? 2 : 8;
            if (!baca_penuh(reinterpret_cast<char*>(p), lebar)) return std::nullopt;
            n = 0;
            // High byte first: 0x01 0x2C gives 1 * 256 + 44 = 300.
            for (std::size_t i = 0; i < lebar; ++i) n = (n << 8) | p[i];
        }
        // Checked before the buffer is allocated, so a broken length cannot ask for more than 1
        // GiB.
        if (n > (1ull << 30)) return std::nullopt;
        std::string isi(static_cast<std::size_t>(n), '\0');
        if (kepala[1] & 0x80) {  // servers do not mask, but a masked frame is still readable
            char t[4];
            if (!baca_penuh(t, 4) || !baca_penuh(isi.data(), isi.size())) return std::nullopt;
            for (std::size_t i = 0; i < isi.size(); ++i) isi[i] = static_cast<char>(isi[i] ^ t[i % 4]);
        } else if (!baca_penuh(isi.data(), isi.size())) {
            return std::nullopt;
        }
        switch (opcode) {
            case 0x8:  // close
                return std::nullopt;
            case 0x9:  // ping
                // A pong must carry the ping's own payload.
                kirim_bingkai(0xA, isi);
                // Goes on with the outer loop and leaves pesan alone, because a control frame may
                // come between the fragments of a message.
                continue;
            case 0xA:  // pong
                continue;
            default:   // text, binary, continuation
                // Fragments are joined until one has the final bit: "ab" without it, then "cd"
                // with it, gives "abcd".
                pesan += isi;
                if (akhir) return pesan;
        }
    }
}

}  // namespace tiruan
