#pragma once
// The COM plumbing of the stand-in. Every interface is the SDK's C form (CINTERFACE): a
// struct whose first member points at a table of named function pointers. An object keeps
// one such struct per interface it hands out, followed by a pointer back to itself; every
// slot of a table starts as a stub answering E_NOTIMPL and the slots the stand-in covers are
// then set by name, so the compiler checks their signatures.
//
// The one stub serves every slot: on x64 there is one calling convention, the caller owns
// and cleans the stack, and every WebView2 method except AddRef and Release answers an
// HRESULT, so a function that takes nothing and answers E_NOTIMPL is a safe answer to any
// of them.

#ifndef CINTERFACE
#error "the stand-in uses the SDK's C interfaces: build it with CINTERFACE defined"
#endif

#include <windows.h>

#include <objbase.h>

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace tiruan {

// An interface struct with the object that owns it right behind it.
template <class I>
struct Antarmuka {
    I com;
    class Objek* pemilik;
};

// The reference count and QueryInterface of every object of the stand-in.
class Objek {
public:
    Objek() = default;
    Objek(const Objek&) = delete;
    Objek& operator=(const Objek&) = delete;

    ULONG tambah_ref() noexcept { return ++hitungan_; }
    ULONG lepas_ref() noexcept {
        const ULONG sisa = --hitungan_;
        if (sisa == 0) delete this;
        return sisa;
    }
    // The interface for `iid` with one more reference, or E_NOINTERFACE: an interface the
    // stand-in does not cover in full is refused, so that callers fall back as they would
    // with an older runtime.
    HRESULT tanya(REFIID iid, void** keluar) noexcept {
        if (keluar == nullptr) return E_POINTER;
        *keluar = cari_antarmuka(iid);
        if (*keluar == nullptr) return E_NOINTERFACE;
        tambah_ref();
        return S_OK;
    }

protected:
    virtual ~Objek() = default;
    virtual void* cari_antarmuka(REFIID iid) noexcept = 0;

private:
    std::atomic<ULONG> hitungan_{1};
};

template <class I>
Objek* objek_dari(I* p) noexcept {
    return reinterpret_cast<Antarmuka<I>*>(p)->pemilik;
}

template <class T, class I>
T* dari(I* p) noexcept {
    return static_cast<T*>(objek_dari(p));
}

inline HRESULT STDMETHODCALLTYPE belum_ada() noexcept { return E_NOTIMPL; }

template <class I>
HRESULT STDMETHODCALLTYPE tanya_com(I* p, REFIID iid, void** keluar) noexcept {
    return objek_dari(p)->tanya(iid, keluar);
}
template <class I>
ULONG STDMETHODCALLTYPE tambah_ref_com(I* p) noexcept {
    return objek_dari(p)->tambah_ref();
}
template <class I>
ULONG STDMETHODCALLTYPE lepas_ref_com(I* p) noexcept {
    return objek_dari(p)->lepas_ref();
}

// A table whose every slot answers E_NOTIMPL, with IUnknown's three set.
template <class V, class I>
V tabel_dasar() noexcept {
    V tabel;
    auto* slot = reinterpret_cast<void**>(&tabel);
    for (std::size_t i = 0; i < sizeof(V) / sizeof(void*); ++i) slot[i] = reinterpret_cast<void*>(&belum_ada);
    tabel.QueryInterface = &tanya_com<I>;
    tabel.AddRef = &tambah_ref_com<I>;
    tabel.Release = &lepas_ref_com<I>;
    return tabel;
}

template <class I, class V>
void pasang(Antarmuka<I>& a, const V* tabel, Objek* pemilik) noexcept {
    a.com.lpVtbl = tabel;
    a.pemilik = pemilik;
}

// Owns one reference to a C-form interface.
template <class I>
class Com {
public:
    Com() noexcept = default;
    explicit Com(I* p, bool tambah = false) noexcept : p_(p) {
        if (p_ && tambah) p_->lpVtbl->AddRef(p_);
    }
    Com(const Com& lain) noexcept : Com(lain.p_, true) {}
    Com(Com&& lain) noexcept : p_(std::exchange(lain.p_, nullptr)) {}
    Com& operator=(Com lain) noexcept {
        std::swap(p_, lain.p_);
        return *this;
    }
    ~Com() {
        if (p_) p_->lpVtbl->Release(p_);
    }
    I* get() const noexcept { return p_; }
    I* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // Hands the reference to the caller.
    I* lepas() noexcept { return std::exchange(p_, nullptr); }

private:
    I* p_ = nullptr;
};

// Answers a getter: `nilai` written to the out parameter (a bool as TRUE or FALSE).
template <class T>
HRESULT tulis(T* keluar, std::type_identity_t<T> nilai) noexcept {
    if (keluar == nullptr) return E_POINTER;
    *keluar = nilai;
    return S_OK;
}

// Answers a getter of an interface: a new reference to it for the caller (null for none).
template <class I>
HRESULT serahkan(const Com<I>& p, I** keluar) noexcept {
    if (keluar == nullptr) return E_POINTER;
    *keluar = Com<I>(p).lepas();
    return S_OK;
}

// Runs the body of a method; nothing thrown gets past the interface.
template <class F>
HRESULT lindungi(F&& isi) noexcept {
    try {
        return std::forward<F>(isi)();
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace tiruan

#include <type_traits>

namespace tiruan {

// The function table type of a C-form interface.
template <class I>
using Tabel = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<I&>().lpVtbl)>>;

// An object that hands out one interface (and IUnknown).
template <class I, const IID& Iid>
class ObjekTunggal : public Objek {
public:
    I* com() noexcept { return &com_.com; }
    // A new reference to the interface, for handing out.
    Com<I> ambil() noexcept { return Com<I>(com(), true); }

protected:
    explicit ObjekTunggal(const Tabel<I>* tabel) noexcept { pasang(com_, tabel, this); }
    void* cari_antarmuka(REFIID iid) noexcept override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Iid)) return com();
        return nullptr;
    }

private:
    Antarmuka<I> com_;
};

// A new object whose one reference the returned pointer owns.
template <class T, class... A>
auto buat(A&&... argumen) {
    T* objek = new T(std::forward<A>(argumen)...);
    return Com(objek->com());
}

}  // namespace tiruan
