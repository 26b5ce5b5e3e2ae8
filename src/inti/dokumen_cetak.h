#pragma once
// The document a print handed to the print view, known by its own navigation. The view also
// reports navigations that are not this print's: an earlier print's, whose completion comes
// late, again, or unsuccessful because the next document replaced it; the blank page shown
// between prints. Only this print's navigation moves the print on, and at the load bound what
// is there is drawn only if this print's document is the one shown.

#include <cstdint>

namespace pelanto {

enum class LangkahDokumen {
    abaikan,  // not this print's, or nothing to do yet
    ukur,     // this print's document is shown: measure it and draw
    gagal,    // this print's document failed, or is not shown by the load bound
};

class DokumenCetak {
public:
    // A new document is handed over; whatever was known of the one before is forgotten.
    void serahkan() noexcept;
    // The view let the handed-over document's navigation start (NavigationStarting): its id.
    void dimulai(std::uint64_t id) noexcept;
    // A document of navigation `id` began to show (ContentLoading).
    void tampil(std::uint64_t id) noexcept;
    // Navigation `id` completed (NavigationCompleted).
    LangkahDokumen selesai(std::uint64_t id, bool berhasil) noexcept;
    // The load bound passed without this print's completion.
    LangkahDokumen waktu_habis() const noexcept;
    // No document is held (between prints).
    void lepas() noexcept;

private:
    bool diserahkan_ = false;
    bool ada_id_ = false;
    bool tampil_ = false;
    bool selesai_ = false;
    std::uint64_t id_ = 0;
};

}  // namespace pelanto
