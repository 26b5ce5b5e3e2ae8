#pragma once
// Answers belong to the document that asked. When a web view moves on to a new top-level
// document (the cashier goes to the next screen while a receipt is still printing), an
// answer to a request of the old document must not reach the new one, where a pending
// request with the same id would take it for its own. The document generation counts the
// top-level documents of one web view; the sender made for each request remembers the
// generation at which the request arrived, and its answer is dropped on arrival at the UI
// thread when the generation has moved on since. A dropped answer is never posted.
//
// Threads: the object and its generation belong to the UI thread. The senders it makes may
// be called from any thread (a worker, the blocking pool); they only hand the answer over to
// the UI thread, where it is compared with the generation and then delivered or dropped. A
// sender keeps what it needs alive by itself, so the object may go before its senders.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "inti/penjawab.h"
#include "inti/tugas_sekali.h"

namespace pelanto {

// Runs a task on the UI thread later. Called from any thread; must not throw. False when the
// task could not be handed over (the UI thread's loop has ended): the task is then released
// unrun and its answer is lost, as with a closed window.
using KeUtasUI = std::function<bool(TugasSekali)>;

// Posts one answer (a JSON object as text) to the document the web view shows now. Called
// on the UI thread only.
using KeHalaman = std::function<void(std::string)>;

class GenerasiDokumen {
public:
    GenerasiDokumen(KeUtasUI ke_utas_ui, KeHalaman ke_halaman);

    // The current generation: 0 until the first new document is reported. UI thread.
    std::uint64_t sekarang() const;

    // A new top-level document began (WebView2: ContentLoading; a navigation within the same
    // document is no new document). Answers to every request received before this call are
    // dropped when they arrive. Returns the new generation. UI thread.
    std::uint64_t dokumen_baru();

    // The sender for one request received now, to be handed to the bridge with that request.
    // UI thread, when the request arrives.
    std::shared_ptr<const PengirimJawaban> pengirim() const;

private:
    struct Keadaan;
    std::shared_ptr<Keadaan> keadaan_;
};

}  // namespace pelanto
