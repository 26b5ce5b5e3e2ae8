/*
 * Turns PNG bytes into one grey byte per dot, at the width the caller fixes and the image's own
 * height. WIC decodes the first frame and converts it to 32-bit BGRA; bands of rows are pulled
 * through the converter, and each pixel is reduced to grey and blended over white. A failed step
 * ends as nullopt, so a partly filled drawing is not handed back. COM must already be initialised
 * on the calling thread, or creating the factory fails.
 */
#include "windows/aplikasi/png_abu.h"

#include <windows.h>

#include <shlwapi.h>
#include <wincodec.h>

#include <algorithm>

#include "windows/pegangan.h"

namespace pelanto {

std::optional<GambarAbu> urai_png_abu(const std::vector<std::uint8_t>& png, std::uint32_t lebar) noexcept {
    try {
        if (png.empty() || lebar == 0) return std::nullopt;
        PenunjukCom<IWICImagingFactory> pabrik;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                    reinterpret_cast<void**>(pabrik.put()))))
            return std::nullopt;
        PenunjukCom<IStream> aliran(SHCreateMemStream(png.data(), static_cast<UINT>(png.size())));
        if (!aliran) return std::nullopt;
        PenunjukCom<IWICBitmapDecoder> pengurai;
        if (FAILED(pabrik->CreateDecoderFromStream(aliran.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                   pengurai.put())))
            return std::nullopt;
        PenunjukCom<IWICBitmapFrameDecode> bingkai;
        if (FAILED(pengurai->GetFrame(0, bingkai.put()))) return std::nullopt;
        PenunjukCom<IWICFormatConverter> pengubah;
        if (FAILED(pabrik->CreateFormatConverter(pengubah.put())) ||
            FAILED(pengubah->Initialize(bingkai.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                        0.0, WICBitmapPaletteTypeCustom)))
            return std::nullopt;
        UINT w = 0, h = 0;
        if (FAILED(pengubah->GetSize(&w, &h)) || w == 0 || h == 0) return std::nullopt;

        GambarAbu hasil;
        hasil.lebar = lebar;
        hasil.tinggi = h;
        // White from the start, so columns the PNG lacks need no pass of their own: with w = 382
        // and lebar = 384, the last two dots of each row stay 255.
        hasil.titik.assign(static_cast<std::size_t>(lebar) * h, 255);
        const UINT salin = std::min<UINT>(w, lebar);
        // A band of rows per call: each call decodes and converts what it covers, so fewer,
        // larger calls cost less than one a row, and the band bounds the memory held.
        constexpr UINT BARIS_PER_PITA = 64;
        const std::size_t langkah = static_cast<std::size_t>(w) * 4;
        // Sized for the largest band: h = 150 gives bands of 64, 64 and 22 rows, while h = 10
        // allocates only 10.
        std::vector<BYTE> pita(langkah * std::min(h, BARIS_PER_PITA));
        for (UINT y0 = 0; y0 < h; y0 += BARIS_PER_PITA) {
            const UINT n = std::min(BARIS_PER_PITA, h - y0);
            const WICRect r{0, static_cast<INT>(y0), static_cast<INT>(w), static_cast<INT>(n)};
            if (FAILED(pengubah->CopyPixels(&r, static_cast<UINT>(langkah), static_cast<UINT>(langkah * n), pita.data())))
                return std::nullopt;
            for (UINT i = 0; i < n; ++i) {
                const BYTE* baris = pita.data() + langkah * i;
                // The two sides have different strides: i counts rows within the band, y0 + i
                // within the whole drawing.
                std::uint8_t* keluar = hasil.titik.data() + static_cast<std::size_t>(y0 + i) * lebar;
                for (UINT x = 0; x < salin; ++x) {
                    const BYTE* p = baris + static_cast<std::size_t>(x) * 4;
                    // Luma (Rec. 601) in integers, then laid over white by its alpha.
                    const unsigned abu = (p[2] * 299u + p[1] * 587u + p[0] * 114u + 500u) / 1000u;
                    const unsigned a = p[3];
                    // This format's colour is not premultiplied, so alpha is applied here; 127
                    // rounds to nearest. Black at a = 128 gives (0 + 32385 + 127) / 255 = 127.
                    keluar[x] = static_cast<std::uint8_t>((abu * a + 255u * (255u - a) + 127u) / 255u);
                }
            }
        }
        return hasil;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace pelanto
