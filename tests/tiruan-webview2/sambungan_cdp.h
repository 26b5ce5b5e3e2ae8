#pragma once
// One DevTools connection to Chromium: commands with their answers, and events sorted by
// session. A reader thread parses every message and posts its handling to the UI thread's
// queue, so answers and events reach the stand-in's objects there, in the order Chromium
// sent them.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "antrean_ui.h"
#include "soket_web.h"

namespace tiruan {

using Json = nlohmann::json;

class SambunganCdp : public std::enable_shared_from_this<SambunganCdp> {
public:
    // The command's result, or nullptr with the reason it failed: Chromium's error object as
    // JSON text, or a sentence when the connection went.
    using Jawaban = std::function<void(const Json* hasil, const std::string& galat)>;
    using Pendengar = std::function<void(const std::string& metode, const Json& parameter)>;

    // Connects to the browser endpoint of `alamat` ("127.0.0.1:PORT"), trying again until
    // `tunggu` has passed (a browser that is still starting). Blocks; nothing on failure.
    static std::shared_ptr<SambunganCdp> buka(const std::string& alamat, std::shared_ptr<AntreanUi> antrean,
                                              std::chrono::milliseconds tunggu);
    SambunganCdp(std::unique_ptr<SoketWeb> soket, std::shared_ptr<AntreanUi> antrean, std::string versi);
    ~SambunganCdp();

    // Starts the reader thread. Once.
    void mulai_baca();
    // Sends a command ("" for the browser's own session). The answer, if asked for, comes
    // on the UI thread, also when the connection is gone.
    void kirim(const std::string& metode, Json parameter, const std::string& sesi = {}, Jawaban jawab = {});
    // Sends a command and waits for its result on the calling thread, at most `batas`.
    std::optional<Json> kirim_tunggu(const std::string& metode, Json parameter, const std::string& sesi,
                                     std::chrono::milliseconds batas);

    // UI thread: the events of a session ("" for the browser's own) go to `pendengar`
    // until lupakan(sesi).
    void dengar(const std::string& sesi, Pendengar pendengar);
    void lupakan(const std::string& sesi);
    // UI thread: run once when the connection ends (Chromium gone or the socket failed).
    void saat_putus(std::function<void()> tindakan);

    bool putus() const noexcept { return putus_; }
    const std::string& versi() const noexcept { return versi_; }
    void tutup() noexcept;

private:
    struct Tunggu {
        std::mutex m;
        std::condition_variable cv;
        bool selesai = false;
        std::optional<Json> hasil;
    };
    struct Tertunda {
        Jawaban jawab;                  // answered on the UI thread
        std::shared_ptr<Tunggu> tunggu;  // or handed straight to a waiting thread
    };

    void baca() noexcept;
    void salurkan(const std::string& sesi, const std::string& metode, const Json& parameter);
    void jawab(Tertunda t, const Json* hasil, const std::string& galat);

    std::unique_ptr<SoketWeb> soket_;
    std::shared_ptr<AntreanUi> antrean_;
    std::string versi_;
    std::atomic<bool> putus_{false};

    std::mutex mutex_;  // guards berikut_ and tertunda_
    long long berikut_ = 1;
    std::map<long long, Tertunda> tertunda_;

    // UI thread only.
    std::map<std::string, Pendengar> pendengar_;
    std::function<void()> saat_putus_;
};

}  // namespace tiruan
