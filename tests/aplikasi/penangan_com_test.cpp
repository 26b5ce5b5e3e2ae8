/*
 * Checks the COM handler objects that buat_penangan makes from a lambda, calling them directly
 * where WebView2 otherwise would. Invoke is expected to pass its arguments to the lambda and hand
 * back its HRESULT, or E_UNEXPECTED when it throws. QueryInterface and the reference count are
 * held to COM's rules, and the lambda's captures must die with the last reference. No test needs a
 * running web view.
 */
#include "windows/aplikasi/penangan_com.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace pelanto {
namespace {

using PenanganNavigasi = ICoreWebView2NavigationStartingEventHandler;
using PenanganLingkungan = ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;

// Counts how often the handler's closure is destroyed: once, when the last reference goes.
struct Penjaga {
    std::shared_ptr<int> hitungan;
};

TEST(PenanganComTest, InvokeMeneruskanArgumen) {
    HRESULT diterima = S_OK;
    // A made-up non-null value that is not dereferenced, so the nullptr seen afterwards shows that
    // the argument was passed on.
    ICoreWebView2Environment* lingkungan_diterima = reinterpret_cast<ICoreWebView2Environment*>(1);
    auto h = buat_penangan<PenanganLingkungan>([&](HRESULT hasil, ICoreWebView2Environment* lingkungan) -> HRESULT {
        diterima = hasil;
        lingkungan_diterima = lingkungan;
        // S_FALSE rather than S_OK, so a wrapper answering with a fixed S_OK would be caught.
        return S_FALSE;
    });
    EXPECT_EQ(h->Invoke(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr), S_FALSE);
    EXPECT_EQ(diterima, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(lingkungan_diterima, nullptr);
}

TEST(PenanganComTest, LemparanTidakMenyeberang) {
    auto h = buat_penangan<PenanganNavigasi>(
        [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*) -> HRESULT { throw std::runtime_error("x"); });
    EXPECT_EQ(h->Invoke(nullptr, nullptr), E_UNEXPECTED);
    // An int is not a std::exception, so a handler catching just that type would let this one
    // through to the caller.
    auto h2 = buat_penangan<PenanganNavigasi>(
        [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*) -> HRESULT { throw 7; });
    EXPECT_EQ(h2->Invoke(nullptr, nullptr), E_UNEXPECTED);
}

TEST(PenanganComTest, QueryInterface) {
    auto h = buat_penangan<PenanganNavigasi>(
        [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*) -> HRESULT { return S_OK; });
    struct Kasus {
        const IID* iid;
        HRESULT hasil;
    };
    const Kasus kasus[] = {
        {&IID_IUnknown, S_OK},
        {&IID_ICoreWebView2NavigationStartingEventHandler, S_OK},
        // Another handler interface with the same shape must not be claimed.
        {&IID_ICoreWebView2NewWindowRequestedEventHandler, E_NOINTERFACE},
        {&IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, E_NOINTERFACE},
        {&IID_IDispatch, E_NOINTERFACE},
    };
    for (const auto& k : kasus) {
        void* keluar = reinterpret_cast<void*>(1);
        EXPECT_EQ(h->QueryInterface(*k.iid, &keluar), k.hasil);
        if (k.hasil == S_OK) {
            EXPECT_EQ(keluar, static_cast<void*>(h.get()));
            // A successful QueryInterface added a reference; giving it back leaves h's own to end
            // the handler.
            static_cast<IUnknown*>(keluar)->Release();
        } else {
            EXPECT_EQ(keluar, nullptr) << "a refused interface leaves no stale pointer";
        }
    }
    EXPECT_EQ(h->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST(PenanganComTest, ReferensiTerakhirMengakhirinya) {
    auto hitungan = std::make_shared<int>(0);
    // Watches without owning. The move below leaves the closure as the int's owner, so expired()
    // tells whether the closure is gone.
    std::weak_ptr<int> pengamat = hitungan;
    {
        auto h = buat_penangan<PenanganNavigasi>(
            [p = Penjaga{std::move(hitungan)}](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*) -> HRESULT {
                return *p.hitungan;
            });
        EXPECT_EQ(h->AddRef(), 2u);  // WebView2 holds one while registered
        EXPECT_EQ(h->Release(), 1u);
        EXPECT_FALSE(pengamat.expired());
        PenunjukCom<PenanganNavigasi> salinan = h;  // a copy takes its own reference
        // The count falls from 2 to 1 here: salinan keeps the closure until the block ends and
        // takes it to 0.
        h.reset();
        EXPECT_FALSE(pengamat.expired());
    }
    EXPECT_TRUE(pengamat.expired()) << "the closure goes with the last reference";
}

}  // namespace
}  // namespace pelanto
