#include "inti/sambungan_putus.h"

#include "inti/navigasi.h"
#include "inti/sumber_lokal.h"
#include "inti/url.h"

namespace pelanto {
namespace {

// WebView2's COREWEBVIEW2_WEB_ERROR_STATUS, in its order.
constexpr std::string_view NAMA_STATUS[] = {
    "UNKNOWN",
    "CERTIFICATE_COMMON_NAME_IS_INCORRECT",
    "CERTIFICATE_EXPIRED",
    "CLIENT_CERTIFICATE_CONTAINS_ERRORS",
    "CERTIFICATE_REVOKED",
    "CERTIFICATE_IS_INVALID",
    "SERVER_UNREACHABLE",
    "TIMEOUT",
    "ERROR_HTTP_INVALID_SERVER_RESPONSE",
    "CONNECTION_ABORTED",
    "CONNECTION_RESET",
    "DISCONNECTED",
    "CANNOT_CONNECT",
    "HOST_NAME_NOT_RESOLVED",
    "OPERATION_CANCELED",
    "REDIRECT_FAILED",
    "UNEXPECTED_ERROR",
    "VALID_AUTHENTICATION_CREDENTIALS_REQUIRED",
    "VALID_PROXY_AUTHENTICATION_REQUIRED",
};

std::string awal_layanan(const Konfigurasi& k) { return "https://" + std::string(k.host_layanan) + "/"; }

// Everything but the URL Standard's unreserved characters is percent-encoded, so that the
// value can hold no '&', '#' or '=' of its own.
std::string kode_persen(std::string_view teks) {
    static const char HEKS[] = "0123456789ABCDEF";
    std::string hasil;
    hasil.reserve(teks.size() * 3);
    for (const char c : teks) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            hasil += c;
        } else {
            hasil += '%';
            hasil += HEKS[b >> 4];
            hasil += HEKS[b & 15];
        }
    }
    return hasil;
}

std::string_view nama_sebab(SebabSambungan s) {
    switch (s) {
        case SebabSambungan::sertifikat:
            return "sertifikat";
        case SebabSambungan::jam:
            return "jam";
        default:
            return "putus";
    }
}

}  // namespace

SebabSambungan sebab_gagal_navigasi(int status_web) {
    switch (status_web) {
        case 6:   // SERVER_UNREACHABLE
        case 7:   // TIMEOUT
        case 9:   // CONNECTION_ABORTED
        case 10:  // CONNECTION_RESET
        case 11:  // DISCONNECTED
        case 12:  // CANNOT_CONNECT
        case 13:  // HOST_NAME_NOT_RESOLVED
            return SebabSambungan::putus;
        case 1:  // CERTIFICATE_COMMON_NAME_IS_INCORRECT
        case 4:  // CERTIFICATE_REVOKED
        case 5:  // CERTIFICATE_IS_INVALID
            return SebabSambungan::sertifikat;
        // Chromium's "date invalid": the certificate's validity does not cover the PC's
        // clock. A clock that is days or years off shows as nothing else, and a service whose
        // certificate really lapsed is rarer than a PC with a flat clock battery.
        case 2:  // CERTIFICATE_EXPIRED
            return SebabSambungan::jam;
        default:
            return SebabSambungan::tidak_ada;
    }
}

std::string nama_status_web(int status_web) {
    if (status_web >= 0 && static_cast<std::size_t>(status_web) < std::size(NAMA_STATUS))
        return std::string(NAMA_STATUS[status_web]);
    return "status " + std::to_string(status_web);
}

std::string alamat_kembali(const Konfigurasi& k, std::string_view url) {
    const std::string bersih = bersihkan_url(url);
    if (bersih.size() > PANJANG_ALAMAT_KEMBALI || !izinkan_navigasi(k, bersih)) return awal_layanan(k);
    const auto b = urai_url(bersih);
    if (!b || !halaman_layanan(k, *b)) return awal_layanan(k);
    // The authority runs from after "https://" to the first of "/?#\" (a backslash counts as
    // a slash in https addresses); one that names a user is refused whatever the host.
    const auto awal_otoritas = bersih.find("//");
    if (awal_otoritas == std::string::npos) return awal_layanan(k);
    const auto akhir_otoritas = bersih.find_first_of("/?#\\", awal_otoritas + 2);
    const std::string_view otoritas =
        std::string_view(bersih).substr(awal_otoritas + 2, akhir_otoritas == std::string::npos
                                                               ? std::string::npos
                                                               : akhir_otoritas - awal_otoritas - 2);
    if (otoritas.find('@') != std::string_view::npos) return awal_layanan(k);
    std::string sisa = akhir_otoritas == std::string::npos ? std::string() : bersih.substr(akhir_otoritas);
    if (const auto pagar = sisa.find('#'); pagar != std::string::npos) sisa.erase(pagar);
    // The web view hands over canonical addresses: anything but printable ASCII, or a
    // backslash, is no address it made.
    for (const char c : sisa) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == '\\') return awal_layanan(k);
    }
    if (sisa.empty() || sisa.front() == '?') sisa = std::string(1, '/') + sisa;
    return "https://" + b->host + sisa;
}

std::string alamat_halaman_sambungan(const Konfigurasi& k, SebabSambungan sebab, std::string_view url) {
    return alamat_awal(k) + "?sebab=" + std::string(nama_sebab(sebab)) + "&kembali=" + kode_persen(alamat_kembali(k, url));
}

void PenjagaSambungan::mulai(std::uint64_t id, std::string_view url) {
    for (auto& [i, u] : berjalan_) {
        if (i == id) {
            u.assign(url);  // a redirect: the address that fails is the last one
            return;
        }
    }
    if (berjalan_.size() == 8) berjalan_.erase(berjalan_.begin());
    berjalan_.emplace_back(id, std::string(url));
}

PenjagaSambungan::Langkah PenjagaSambungan::selesai(std::uint64_t id, bool berhasil, int status_web) {
    Langkah langkah;
    std::string url;
    for (auto it = berjalan_.begin(); it != berjalan_.end(); ++it) {
        if (it->first == id) {
            url = std::move(it->second);
            berjalan_.erase(it);
            break;
        }
    }
    const auto b = urai_url(url);
    if (!b || !halaman_layanan(k_, *b)) return langkah;
    const std::string tuan = "https://" + b->host;
    if (berhasil) {
        if (di_halaman_sambungan_) {
            di_halaman_sambungan_ = false;
            langkah.catatan = "sambungan kembali: " + tuan;
        }
        return langkah;
    }
    const SebabSambungan sebab = sebab_gagal_navigasi(status_web);
    if (sebab == SebabSambungan::tidak_ada) return langkah;
    di_halaman_sambungan_ = true;
    langkah.buka = alamat_halaman_sambungan(k_, sebab, url);
    langkah.catatan = "ke halaman sambungan: " + nama_status_web(status_web) + ", " + tuan;
    return langkah;
}

}  // namespace pelanto
