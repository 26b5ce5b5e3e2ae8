#pragma once
// The handlers of one event: added and removed by token, each held by a reference until it
// is removed, and called in the order they were added. Removing a handler while the event is
// being raised takes effect from the next raising, as in WebView2.

#include <vector>

#include "com.h"
#include "webview2_c.h"

namespace tiruan {

template <class H>
class DaftarPenangan {
public:
    HRESULT tambah(H* penangan, EventRegistrationToken* token) {
        if (penangan == nullptr || token == nullptr) return E_POINTER;
        token->value = berikut_;
        isi_.push_back({berikut_++, Com<H>(penangan, true)});
        return S_OK;
    }
    HRESULT hapus(EventRegistrationToken token) {
        std::erase_if(isi_, [&](const Isi& i) { return i.token == token.value; });
        return S_OK;
    }
    template <class... A>
    void panggil(A... argumen) {
        const auto salinan = isi_;
        for (const auto& i : salinan) static_cast<void>(i.penangan->lpVtbl->Invoke(i.penangan.get(), argumen...));
    }
    bool kosong() const noexcept { return isi_.empty(); }
    void kosongkan() noexcept { isi_.clear(); }

private:
    struct Isi {
        INT64 token;
        Com<H> penangan;
    };
    std::vector<Isi> isi_;
    INT64 berikut_ = 1;
};

}  // namespace tiruan
