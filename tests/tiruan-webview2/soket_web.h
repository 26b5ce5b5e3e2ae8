#pragma once
// A WebSocket client over Winsock for Chromium's DevTools endpoint: loopback, plain TCP, no
// TLS, no extensions. Also the one plain HTTP GET the endpoint needs first (/json/version).

#include <winsock2.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tiruan {

// The body of `GET path` from host:port, or nothing. Chromium ignores "Connection: close"
// on /json/*, so the body ends at Content-Length, not at the end of the stream.
std::optional<std::string> ambil_http(const std::string& host, unsigned short port, const std::string& path);

class SoketWeb {
public:
    // Connects and completes the opening handshake; nothing on failure.
    static std::unique_ptr<SoketWeb> sambung(const std::string& host, unsigned short port, const std::string& path);
    ~SoketWeb();
    SoketWeb(const SoketWeb&) = delete;
    SoketWeb& operator=(const SoketWeb&) = delete;

    // One text message; from any thread. False once the connection is gone.
    bool kirim_teks(const std::string& teks);
    // The next whole text message; nothing once the connection has closed or failed.
    // One reading thread only.
    std::optional<std::string> terima();
    // Ends the connection; a thread blocked in terima() returns.
    void tutup() noexcept;

private:
    explicit SoketWeb(SOCKET s) noexcept : soket_(s) {}
    bool kirim_bingkai(unsigned char opcode, const std::string& isi);
    bool baca_penuh(char* tujuan, std::size_t n);

    const SOCKET soket_;
    std::mutex kirim_;
    bool tertutup_ = false;  // under kirim_
};

}  // namespace tiruan
