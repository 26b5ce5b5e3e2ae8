/*
 * Generates the print settings' accessors from three macros, for checked values, booleans and
 * text, and gathers them in one static table that all instances use. A setter stores into a public
 * field of the object and a getter reads that field back. Values are checked one at a time, so no
 * setter looks at another field. Interface queries for the older version are answered here and the
 * rest go to ObjekTunggal.
 */
#include "pengaturan_cetak.h"

#include "teks.h"

namespace tiruan {
namespace {

using I = ICoreWebView2PrintSettings2;

// syarat is an expression over the setter's parameter nilai, tested before the store, so a refused
// value leaves the old one in place. The parentheses around it make the negation cover the whole
// expression and not just its first operand.
#define TIRUAN_NILAI(nama, anggota, T, syarat)                                   \
    t.get_##nama = [](I* p, T* keluar) -> HRESULT {                              \
        return tulis(keluar, dari<PengaturanCetak>(p)->anggota);                 \
    };                                                                           \
    t.put_##nama = [](I* p, T nilai) -> HRESULT {                                \
        if (!(syarat)) return E_INVALIDARG;                                      \
        dari<PengaturanCetak>(p)->anggota = nilai;                               \
        return S_OK;                                                             \
    }

#define TIRUAN_BENAR(nama, anggota)                                              \
    t.get_##nama = [](I* p, BOOL* keluar) -> HRESULT {                           \
        return tulis(keluar, dari<PengaturanCetak>(p)->anggota);                 \
    };                                                                           \
    t.put_##nama = [](I* p, BOOL nilai) -> HRESULT {                             \
        dari<PengaturanCetak>(p)->anggota = nilai != FALSE;                      \
        return S_OK;                                                             \
    }

// The conversion builds a std::string and can throw, and an exception must not cross a COM call,
// so the assignment runs inside lindungi.
#define TIRUAN_TEKS(nama, anggota)                                               \
    t.get_##nama = [](I* p, LPWSTR* keluar) -> HRESULT {                         \
        return serahkan_teks(dari<PengaturanCetak>(p)->anggota, keluar);         \
    };                                                                           \
    t.put_##nama = [](I* p, LPCWSTR nilai) -> HRESULT {                          \
        return lindungi([&] {                                                    \
            dari<PengaturanCetak>(p)->anggota = ke_utf8(nilai);                  \
            return S_OK;                                                         \
        });                                                                      \
    }

const Tabel<I>* tabel() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<I>, I>();
        TIRUAN_NILAI(Orientation, orientasi, COREWEBVIEW2_PRINT_ORIENTATION,
                     nilai == COREWEBVIEW2_PRINT_ORIENTATION_PORTRAIT || nilai == COREWEBVIEW2_PRINT_ORIENTATION_LANDSCAPE);
        // Both ends are included: 0.1 and 2.0 are stored, 2.5 returns E_INVALIDARG. NaN fails the
        // comparisons and is refused too, here and for the sizes and margins below.
        TIRUAN_NILAI(ScaleFactor, skala, double, nilai >= 0.1 && nilai <= 2.0);
        TIRUAN_NILAI(PageWidth, lebar, double, nilai > 0);
        TIRUAN_NILAI(PageHeight, tinggi, double, nilai > 0);
        // A margin of exactly 0 is accepted, unlike a page width or height of 0.
        TIRUAN_NILAI(MarginTop, margin_atas, double, nilai >= 0);
        TIRUAN_NILAI(MarginBottom, margin_bawah, double, nilai >= 0);
        TIRUAN_NILAI(MarginLeft, margin_kiri, double, nilai >= 0);
        TIRUAN_NILAI(MarginRight, margin_kanan, double, nilai >= 0);
        TIRUAN_BENAR(ShouldPrintBackgrounds, latar);
        TIRUAN_BENAR(ShouldPrintSelectionOnly, seleksi_saja);
        TIRUAN_BENAR(ShouldPrintHeaderAndFooter, kepala_kaki);
        TIRUAN_TEKS(HeaderTitle, judul_kepala);
        TIRUAN_TEKS(FooterUri, uri_kaki);
        TIRUAN_TEKS(PageRanges, rentang_halaman);
        TIRUAN_TEKS(PrinterName, printer);
        // Only the listed counts pass: 4 is stored, while 3 or 8 is refused and the previous count
        // stays.
        TIRUAN_NILAI(PagesPerSide, halaman_per_sisi, INT32,
                     nilai == 1 || nilai == 2 || nilai == 4 || nilai == 6 || nilai == 9 || nilai == 16);
        TIRUAN_NILAI(Copies, salinan, INT32, nilai >= 1 && nilai <= 999);
        // With true as the condition the check cannot fail, so these four setters keep whatever
        // enum value they are given.
        TIRUAN_NILAI(Collation, susun, COREWEBVIEW2_PRINT_COLLATION, true);
        TIRUAN_NILAI(ColorMode, warna, COREWEBVIEW2_PRINT_COLOR_MODE, true);
        TIRUAN_NILAI(Duplex, dupleks, COREWEBVIEW2_PRINT_DUPLEX, true);
        TIRUAN_NILAI(MediaSize, ukuran_media, COREWEBVIEW2_PRINT_MEDIA_SIZE, true);
        return t;
    }();
    return &t;
}

#undef TIRUAN_NILAI
#undef TIRUAN_BENAR
#undef TIRUAN_TEKS

}  // namespace

PengaturanCetak::PengaturanCetak() : ObjekTunggal(tabel()) {}

void* PengaturanCetak::cari_antarmuka(REFIID iid) noexcept {
    // The second interface begins with the first's table.
    if (IsEqualIID(iid, IID_ICoreWebView2PrintSettings)) return com();
    // ObjekTunggal is instantiated with the PrintSettings2 id, so that query is left to its
    // lookup.
    return ObjekTunggal::cari_antarmuka(iid);
}

}  // namespace tiruan
