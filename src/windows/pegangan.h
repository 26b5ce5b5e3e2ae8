#pragma once
// One RAII owner for every kind of Windows resource, with one alias per kind: each alias
// names the resource's invalid value and the function that releases it. Moving hands the
// resource over; assigning to an owner that already holds one releases the old one first.

#include <windows.h>

#include <objbase.h>

#include <utility>

namespace pelanto {

template <class T, class Sifat>
class Pegangan {
public:
    Pegangan() noexcept = default;
    explicit Pegangan(T nilai) noexcept : nilai_(nilai) {}
    Pegangan(Pegangan&& lain) noexcept : nilai_(std::exchange(lain.nilai_, Sifat::kosong())) {}
    Pegangan& operator=(Pegangan&& lain) noexcept {
        if (this != &lain) reset(std::exchange(lain.nilai_, Sifat::kosong()));
        return *this;
    }
    Pegangan(const Pegangan&) = delete;
    Pegangan& operator=(const Pegangan&) = delete;
    ~Pegangan() { reset(); }

    T get() const noexcept { return nilai_; }
    explicit operator bool() const noexcept { return nilai_ != Sifat::kosong(); }

    // Releases what is held and takes `nilai` instead.
    void reset(T nilai = Sifat::kosong()) noexcept {
        if (nilai_ != Sifat::kosong()) Sifat::lepas(nilai_);
        nilai_ = nilai;
    }
    T release() noexcept { return std::exchange(nilai_, Sifat::kosong()); }

    // For out-parameters: releases what is held and hands out the slot.
    T* put() noexcept {
        reset();
        return &nilai_;
    }

private:
    T nilai_ = Sifat::kosong();
};

struct SifatBerkas {  // CreateFileW
    static HANDLE kosong() noexcept { return INVALID_HANDLE_VALUE; }
    static void lepas(HANDLE h) noexcept { CloseHandle(h); }
};
struct SifatHandle {  // threads, events, processes
    static HANDLE kosong() noexcept { return nullptr; }
    static void lepas(HANDLE h) noexcept { CloseHandle(h); }
};
struct SifatLokal {  // buffers that Windows allocates with LocalAlloc (DPAPI output)
    static HLOCAL kosong() noexcept { return nullptr; }
    static void lepas(HLOCAL h) noexcept { LocalFree(h); }
};

struct SifatPeta {  // views of a file mapping (MapViewOfFile)
    static void* kosong() noexcept { return nullptr; }
    static void lepas(void* p) noexcept { UnmapViewOfFile(p); }
};

struct SifatTeksCom {  // strings that COM, the shell and WebView2 hand out (CoTaskMemAlloc)
    static LPWSTR kosong() noexcept { return nullptr; }
    static void lepas(LPWSTR p) noexcept { CoTaskMemFree(p); }
};

using PeganganBerkas = Pegangan<HANDLE, SifatBerkas>;
using PeganganHandle = Pegangan<HANDLE, SifatHandle>;
using PeganganLokal = Pegangan<HLOCAL, SifatLokal>;
using PeganganPeta = Pegangan<void*, SifatPeta>;
using TeksCom = Pegangan<LPWSTR, SifatTeksCom>;

// Releases a COM pointer; for interfaces the caller owns one reference of.
template <class I>
class PenunjukCom {
public:
    PenunjukCom() noexcept = default;
    explicit PenunjukCom(I* p) noexcept : p_(p) {}
    PenunjukCom(PenunjukCom&& lain) noexcept : p_(std::exchange(lain.p_, nullptr)) {}
    PenunjukCom& operator=(PenunjukCom&& lain) noexcept {
        if (this != &lain) reset(std::exchange(lain.p_, nullptr));
        return *this;
    }
    PenunjukCom(const PenunjukCom& lain) noexcept : p_(lain.p_) {
        if (p_) p_->AddRef();
    }
    PenunjukCom& operator=(const PenunjukCom& lain) noexcept {
        if (lain.p_) lain.p_->AddRef();
        reset(lain.p_);
        return *this;
    }
    ~PenunjukCom() { reset(); }

    I* get() const noexcept { return p_; }
    I* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void reset(I* p = nullptr) noexcept {
        if (p_) p_->Release();
        p_ = p;
    }
    I** put() noexcept {
        reset();
        return &p_;
    }

private:
    I* p_ = nullptr;
};

}  // namespace pelanto
