/*
 * Runs a DevTools connection over one WebSocket shared by a UI thread and a detached reader
 * thread. Each command gets an id and waits in tertunda_ until the reader finds the answer with
 * that id, the send fails or the connection ends. Whoever takes the entry out of the map, under
 * mutex_, is the one to answer it. Callbacks and events go through the UI queue, while a thread
 * blocked in kirim_tunggu is woken directly. When reading stops, the reader fails whatever is
 * still waiting and then queues the closing action.
 */
#include "sambungan_cdp.h"

#include <thread>
#include <vector>

namespace tiruan {
namespace {

// "ws://127.0.0.1:9222/devtools/browser/<id>" -> "/devtools/browser/<id>"
std::string jalur_ws(const std::string& url) {
    const auto awal = url.find("://");
    if (awal == std::string::npos) return {};
    const auto garis = url.find('/', awal + 3);
    return garis == std::string::npos ? std::string() : url.substr(garis);
}

}  // namespace

std::shared_ptr<SambunganCdp> SambunganCdp::buka(const std::string& alamat, std::shared_ptr<AntreanUi> antrean,
                                                 std::chrono::milliseconds tunggu) {
    const auto titik_dua = alamat.rfind(':');
    if (titik_dua == std::string::npos) return nullptr;
    const std::string host = alamat.substr(0, titik_dua);
    const long port = std::strtol(alamat.c_str() + titik_dua + 1, nullptr, 10);
    if (port <= 0 || port > 65535) return nullptr;
    // The deadline is checked only after an attempt, so even a zero wait tries once. It bounds
    // when the last attempt starts, not how long that attempt takes.
    const auto batas = std::chrono::steady_clock::now() + tunggu;
    for (;;) {
        if (auto versi = ambil_http(host, static_cast<unsigned short>(port), "/json/version")) {
            // Parsing without exceptions gives a discarded value for bad JSON, which is_object
            // then turns down, and the loop tries again.
            const Json j = Json::parse(*versi, nullptr, false);
            if (j.is_object() && j.contains("webSocketDebuggerUrl")) {
                // Only the path comes from Chromium's URL; host and port stay those of alamat.
                const std::string jalur = jalur_ws(j["webSocketDebuggerUrl"].get<std::string>());
                if (auto soket = SoketWeb::sambung(host, static_cast<unsigned short>(port), jalur))
                    return std::make_shared<SambunganCdp>(std::move(soket), std::move(antrean),
                                                          j.value("Browser", std::string()));
            }
        }
        if (std::chrono::steady_clock::now() >= batas) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

SambunganCdp::SambunganCdp(std::unique_ptr<SoketWeb> soket, std::shared_ptr<AntreanUi> antrean, std::string versi)
    : soket_(std::move(soket)), antrean_(std::move(antrean)), versi_(std::move(versi)) {}

SambunganCdp::~SambunganCdp() { tutup(); }

// Closing only shuts the socket down. The reader then wakes, leaves its loop and fails the pending
// commands itself.
void SambunganCdp::tutup() noexcept { soket_->tutup(); }

void SambunganCdp::mulai_baca() {
    // The thread keeps the connection alive until the socket ends.
    std::thread([diri = shared_from_this()] { diri->baca(); }).detach();
}

void SambunganCdp::kirim(const std::string& metode, Json parameter, const std::string& sesi, Jawaban jawab) {
    long long id;
    {
        std::lock_guard kunci(mutex_);
        id = berikut_++;
        // Registered before sending, because the answer can reach the reader before kirim_teks
        // returns. Once putus_ is set nothing is added, since the reader has already emptied the
        // map and will not look again.
        if (!putus_) tertunda_[id] = Tertunda{std::move(jawab), nullptr};
    }
    Json pesan{{"id", id}, {"method", metode}, {"params", std::move(parameter)}};
    if (!sesi.empty()) pesan["sessionId"] = sesi;
    if (putus_ || !soket_->kirim_teks(pesan.dump())) {
        Tertunda t;
        {
            std::lock_guard kunci(mutex_);
            auto it = tertunda_.find(id);
            if (it == tertunda_.end()) {
                // Already failed by the reader, or never registered because the
                // connection was gone: answer here.
                t.jawab = std::move(jawab);
            } else {
                // Taken out under the lock, so the reader cannot answer the same command a second
                // time.
                t = std::move(it->second);
                tertunda_.erase(it);
            }
        }
        // The parameter jawab hides the method of that name, hence this->.
        this->jawab(std::move(t), nullptr, "sambungan DevTools terputus");
    }
}

std::optional<Json> SambunganCdp::kirim_tunggu(const std::string& metode, Json parameter, const std::string& sesi,
                                               std::chrono::milliseconds batas) {
    // Shared with the map entry, so a reader that has just taken the entry can still write to it
    // after this thread has timed out and left.
    auto tunggu = std::make_shared<Tunggu>();
    long long id;
    {
        std::lock_guard kunci(mutex_);
        if (putus_) return std::nullopt;
        id = berikut_++;
        tertunda_[id] = Tertunda{{}, tunggu};
    }
    Json pesan{{"id", id}, {"method", metode}, {"params", std::move(parameter)}};
    if (!sesi.empty()) pesan["sessionId"] = sesi;
    if (soket_->kirim_teks(pesan.dump())) {
        std::unique_lock kunci(tunggu->m);
        // The predicate covers an answer that came before the wait began, and spurious wake-ups.
        // The answer does not pass through the UI queue, so the UI thread itself can wait here.
        tunggu->cv.wait_for(kunci, batas, [&] { return tunggu->selesai; });
        // A command that Chromium refused also sets selesai but leaves hasil empty, so the caller
        // gets nothing, just as after a timeout.
        if (tunggu->selesai) return tunggu->hasil;
    }
    std::lock_guard kunci(mutex_);
    // An answer that arrives after this finds no entry, and the reader drops it.
    tertunda_.erase(id);
    return std::nullopt;
}

// Hands one answer to its taker: a waiting thread is woken at once, a callback is queued for the
// UI thread, and a command sent without a callback is left at that.
void SambunganCdp::jawab(Tertunda t, const Json* hasil, const std::string& galat) {
    if (t.tunggu) {
        std::lock_guard kunci(t.tunggu->m);
        if (hasil) t.tunggu->hasil = *hasil;
        t.tunggu->selesai = true;
        t.tunggu->cv.notify_all();
        return;
    }
    if (!t.jawab) return;
    std::optional<Json> salinan;
    // hasil points into the reader's current message, which is gone by the time the UI thread runs
    // the callback, so the result is copied.
    if (hasil) salinan = *hasil;
    antrean_->kirim([jawab = std::move(t.jawab), salinan = std::move(salinan), galat] {
        jawab(salinan ? &*salinan : nullptr, galat);
    });
}

void SambunganCdp::baca() noexcept {
    try {
        while (auto teks = soket_->terima()) {
            Json pesan = Json::parse(*teks, nullptr, false);
            // Text that is not JSON is skipped here and does not end the connection.
            if (!pesan.is_object()) continue;
            if (pesan.contains("id")) {
                const long long id = pesan["id"].get<long long>();
                Tertunda t;
                {
                    std::lock_guard kunci(mutex_);
                    auto it = tertunda_.find(id);
                    if (it == tertunda_.end()) continue;
                    // Moved out under the lock but answered after it is released, so mutex_ is not
                    // held while the answer is handed over.
                    t = std::move(it->second);
                    tertunda_.erase(it);
                }
                if (pesan.contains("result")) {
                    jawab(std::move(t), &pesan["result"], {});
                } else {
                    // The error object as Chromium sent it, as text: {"code":...,"message":...}.
                    jawab(std::move(t), nullptr, pesan.value("error", Json{{"message", "galat DevTools"}}).dump());
                }
                continue;
            }
            if (!pesan.contains("method")) continue;
            std::string sesi = pesan.value("sessionId", std::string());
            std::string metode = pesan["method"].get<std::string>();
            Json parameter = pesan.value("params", Json::object());
            // The queued task holds a reference, so the connection outlives events still waiting
            // in the queue.
            antrean_->kirim([diri = shared_from_this(), sesi = std::move(sesi), metode = std::move(metode),
                             parameter = std::move(parameter)] { diri->salurkan(sesi, metode, parameter); });
        }
    } catch (...) {
        // A message we cannot take apart ends the connection like a closed socket.
    }
    std::map<long long, Tertunda> gagal;
    {
        std::lock_guard kunci(mutex_);
        // Flag and swap share one lock: a command is either in the swapped map and failed below,
        // or its sender sees putus_ and answers it. Separate locks would let one slip in between
        // and wait for good.
        putus_ = true;
        gagal.swap(tertunda_);
    }
    for (auto& [id, t] : gagal) jawab(std::move(t), nullptr, "sambungan DevTools terputus");
    // Queued after the failures above. saat_putus_ belongs to the UI thread, so it is read there
    // and not here.
    antrean_->kirim([diri = shared_from_this()] {
        if (auto tindakan = std::move(diri->saat_putus_)) tindakan();
    });
}

void SambunganCdp::salurkan(const std::string& sesi, const std::string& metode, const Json& parameter) {
    const auto it = pendengar_.find(sesi);
    // Events of a session nobody listens to are dropped, not kept for a later listener.
    if (it == pendengar_.end()) return;
    const Pendengar pendengar = it->second;  // it may forget itself while it runs
    pendengar(metode, parameter);
}

// A second listener for the same session replaces the first.
void SambunganCdp::dengar(const std::string& sesi, Pendengar pendengar) { pendengar_[sesi] = std::move(pendengar); }

void SambunganCdp::lupakan(const std::string& sesi) { pendengar_.erase(sesi); }

// Must be set before the closing task runs on the UI thread, as that task looks here just once.
void SambunganCdp::saat_putus(std::function<void()> tindakan) { saat_putus_ = std::move(tindakan); }

}  // namespace tiruan
