#pragma once
// A move-only callable taken once: closures that own a responder or a receipt's bytes
// cannot live in std::function, which must be copyable.

#include <memory>
#include <utility>

namespace pelanto {

class TugasSekali {
public:
    TugasSekali() = default;
    template <class F>
    TugasSekali(F f) : isi_(std::make_unique<Model<F>>(std::move(f))) {}

    explicit operator bool() const { return isi_ != nullptr; }
    void operator()() {
        auto isi = std::move(isi_);
        isi->jalankan();
    }

private:
    struct Konsep {
        virtual ~Konsep() = default;
        virtual void jalankan() = 0;
    };
    template <class F>
    struct Model final : Konsep {
        explicit Model(F f) : f_(std::move(f)) {}
        void jalankan() override { f_(); }
        F f_;
    };
    std::unique_ptr<Konsep> isi_;
};

}  // namespace pelanto
