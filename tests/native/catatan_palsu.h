#pragma once
// Fakes for the support log: a log that keeps its events in memory, and a log folder whose
// files are strings, which checks that every file operation happens under its lock and can
// be told to fail.

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "inti/catatan.h"
#include "inti/putaran_catatan.h"

namespace pelanto {

class CatatanPalsu final : public Catatan {
public:
    void catat(std::string_view peristiwa) noexcept override {
        std::lock_guard<std::mutex> g(kunci_);
        peristiwa_.emplace_back(peristiwa);
    }
    std::vector<std::string> peristiwa() const {
        std::lock_guard<std::mutex> g(kunci_);
        return peristiwa_;
    }

private:
    mutable std::mutex kunci_;
    std::vector<std::string> peristiwa_;
};

class FolderCatatanPalsu final : public FolderCatatan {
public:
    bool kunci() noexcept override {
        std::unique_lock<std::mutex> g(m_);
        ++dicoba_kunci_;
        berubah_.notify_all();
        berubah_.wait(g, [&] { return !tahan_kunci; });
        if (kunci_gagal) return false;
        if (dikunci_) ++pelanggaran;  // taken twice
        dikunci_ = true;
        return true;
    }
    void lepas() noexcept override {
        std::lock_guard<std::mutex> g(m_);
        if (!dikunci_) ++pelanggaran;
        dikunci_ = false;
    }
    std::optional<UjungBerkas> periksa(std::string_view nama) noexcept override {
        std::lock_guard<std::mutex> g(m_);
        diperiksa_tanpa_kunci();
        if (periksa_gagal) return std::nullopt;
        auto it = berkas.find(std::string(nama));
        if (it == berkas.end() || it->second.empty()) return UjungBerkas{};
        return UjungBerkas{it->second.size(), it->second.back() == '\n'};
    }
    bool tambahkan(std::string_view nama, std::string_view isi) noexcept override {
        std::lock_guard<std::mutex> g(m_);
        diperiksa_tanpa_kunci();
        if (tambah_gagal) return false;
        berkas[std::string(nama)] += isi;
        return true;
    }
    HasilGantiNama ganti_nama(std::string_view dari, std::string_view ke) noexcept override {
        std::lock_guard<std::mutex> g(m_);
        diperiksa_tanpa_kunci();
        if (terkunci_pembaca.contains(std::string(dari)) || terkunci_pembaca.contains(std::string(ke)))
            return HasilGantiNama::gagal;
        auto it = berkas.find(std::string(dari));
        if (it == berkas.end()) return HasilGantiNama::tidak_ada;
        berkas[std::string(ke)] = std::move(it->second);
        berkas.erase(it);
        return HasilGantiNama::ok;
    }

    // Waits until the writer has asked for the lock `n` times in all.
    void tunggu_coba_kunci(int n) {
        std::unique_lock<std::mutex> g(m_);
        berubah_.wait(g, [&] { return dicoba_kunci_ >= n; });
    }
    void lepaskan_tahanan() {
        std::lock_guard<std::mutex> g(m_);
        tahan_kunci = false;
        berubah_.notify_all();
    }
    std::map<std::string, std::string> salinan() {
        std::lock_guard<std::mutex> g(m_);
        return berkas;
    }

    // Changes the lock's behaviour while a writer may be running.
    void atur_kunci(bool tahan, bool gagal) {
        std::lock_guard<std::mutex> g(m_);
        tahan_kunci = tahan;
        kunci_gagal = gagal;
        berubah_.notify_all();
    }

    // Set before the writer runs.
    std::map<std::string, std::string> berkas;
    bool tahan_kunci = false;  // kunci() waits until lepaskan_tahanan()
    bool kunci_gagal = false;
    bool periksa_gagal = false;
    bool tambah_gagal = false;
    std::set<std::string> terkunci_pembaca;  // held open by a reader: cannot be renamed or replaced
    int pelanggaran = 0;  // operations outside the lock, or the lock taken twice

private:
    void diperiksa_tanpa_kunci() {
        if (!dikunci_) ++pelanggaran;
    }
    std::mutex m_;
    std::condition_variable berubah_;
    bool dikunci_ = false;
    int dicoba_kunci_ = 0;
};

// Hands a log a folder that the test keeps: what the log wrote outlives it.
class FolderCatatanPinjam final : public FolderCatatan {
public:
    explicit FolderCatatanPinjam(FolderCatatan& asli) : asli_(asli) {}
    bool kunci() noexcept override { return asli_.kunci(); }
    void lepas() noexcept override { asli_.lepas(); }
    std::optional<UjungBerkas> periksa(std::string_view nama) noexcept override { return asli_.periksa(nama); }
    bool tambahkan(std::string_view nama, std::string_view isi) noexcept override {
        return asli_.tambahkan(nama, isi);
    }
    HasilGantiNama ganti_nama(std::string_view dari, std::string_view ke) noexcept override {
        return asli_.ganti_nama(dari, ke);
    }

private:
    FolderCatatan& asli_;
};

}  // namespace pelanto
