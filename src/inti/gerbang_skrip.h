#pragma once
// The gate before the main window's first navigation: every document-start script must have
// been added, or the first document would load without the bridge. WebView2 reports each
// addition separately and asynchronously; this counts the reports.

#include <cstddef>

namespace pelanto {

class GerbangSkrip {
public:
    explicit GerbangSkrip(std::size_t jumlah) : sisa_(jumlah) {}

    enum class Langkah {
        tunggu,  // more reports to come, or the gate has already opened or failed
        buka,    // the last script was added: navigate now (reported exactly once)
        gagal,   // a script could not be added: start-up fails (reported exactly once)
    };

    Langkah selesai(bool berhasil);

private:
    std::size_t sisa_;
    bool usai_ = false;
};

}  // namespace pelanto
