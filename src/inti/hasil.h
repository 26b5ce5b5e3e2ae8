#pragma once
// A command's outcome: its value, or the one Indonesian sentence the page is shown.
// Errors are values here; nothing is thrown across the bridge.

#include <string>
#include <utility>
#include <variant>

namespace pelanto {

struct GalatPerintah {
    std::string pesan;
};

// The unit result of commands that answer JSON null.
struct Kosong {};

template <class T>
class Hasil {
public:
    Hasil(T nilai) : isi_(std::in_place_index<0>, std::move(nilai)) {}
    Hasil(GalatPerintah galat) : isi_(std::in_place_index<1>, std::move(galat)) {}

    bool ok() const { return isi_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& nilai() & { return std::get<0>(isi_); }
    const T& nilai() const& { return std::get<0>(isi_); }
    T&& nilai() && { return std::get<0>(std::move(isi_)); }
    const std::string& pesan() const { return std::get<1>(isi_).pesan; }
    GalatPerintah galat() const { return std::get<1>(isi_); }

private:
    std::variant<T, GalatPerintah> isi_;
};

inline GalatPerintah gagal(std::string pesan) { return GalatPerintah{std::move(pesan)}; }

}  // namespace pelanto
