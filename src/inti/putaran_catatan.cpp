#include "inti/putaran_catatan.h"

namespace pelanto {
namespace {

class GenggamKunci {
public:
    explicit GenggamKunci(FolderCatatan& f) : f_(f), dipegang_(f.kunci()) {}
    ~GenggamKunci() {
        if (dipegang_) f_.lepas();
    }
    GenggamKunci(const GenggamKunci&) = delete;
    GenggamKunci& operator=(const GenggamKunci&) = delete;
    explicit operator bool() const { return dipegang_; }

private:
    FolderCatatan& f_;
    bool dipegang_;
};

// Moves every file one place up, the oldest out. Only the last step decides: a middle step
// that fails (an older file held open by a reader) costs older history, never the bound.
bool putar(FolderCatatan& folder) {
    for (int i = JUMLAH_BERKAS_LAMA; i >= 2; --i)
        static_cast<void>(folder.ganti_nama(nama_berkas_catatan(i - 1), nama_berkas_catatan(i)));
    return folder.ganti_nama(nama_berkas_catatan(0), nama_berkas_catatan(1)) != HasilGantiNama::gagal;
}

}  // namespace

std::string nama_berkas_catatan(int urutan) {
    if (urutan == 0) return "pelanto-vuzoz.log";
    return "pelanto-vuzoz." + std::to_string(urutan) + ".log";
}

HasilTulis tulis_berputar(FolderCatatan& folder, std::span<const std::string> baris, std::uint64_t batas_berkas) {
    HasilTulis hasil;
    if (baris.empty()) return hasil;
    GenggamKunci kunci(folder);
    const std::string aktif = nama_berkas_catatan(0);
    std::optional<UjungBerkas> ujung;
    if (kunci) ujung = folder.periksa(aktif);
    if (!ujung) {
        hasil.hilang = baris.size();
        return hasil;
    }

    std::uint64_t ukuran = ujung->ukuran;  // what the log holds, as far as this round knows
    const std::uint64_t batas_keras = KALI_BATAS_KERAS * batas_berkas;
    std::string isi;
    std::size_t dalam_isi = 0;  // lines in `isi`
    // A line cut short by a writer that died is ended first, so that it stays one line.
    if (!ujung->akhir_baris) isi = "\r\n";
    // Once an append failed, the log's size is unknown; once the log reached its ceiling, it
    // is full: either way nothing more is written in this round.
    bool bisa_ditulis = true;
    // The log could not be moved aside in this round: it grows up to the ceiling instead.
    bool putaran_ditolak = false;
    const auto simpan = [&] {
        if (dalam_isi == 0) return;
        if (folder.tambahkan(aktif, isi)) {
            hasil.tertulis += dalam_isi;
            ukuran += isi.size();
        } else {
            hasil.hilang += dalam_isi;
            bisa_ditulis = false;
        }
        isi.clear();
        dalam_isi = 0;
    };

    for (const auto& b : baris) {
        if (!bisa_ditulis || b.size() > batas_berkas) {
            ++hasil.hilang;
            continue;
        }
        if (!putaran_ditolak && ukuran + isi.size() + b.size() > batas_berkas) {
            simpan();
            if (bisa_ditulis && putar(folder)) {
                ukuran = 0;
                isi.clear();  // a cut line's ending: the cut line went aside as it was
            } else {
                putaran_ditolak = true;
            }
        }
        if (!bisa_ditulis || ukuran + isi.size() + b.size() > (putaran_ditolak ? batas_keras : batas_berkas)) {
            bisa_ditulis = false;
            ++hasil.hilang;
            continue;
        }
        isi += b;
        ++dalam_isi;
    }
    simpan();
    return hasil;
}

}  // namespace pelanto
