// The headless test host: the shell's core and Windows services with no window and no web
// view, driven by JSON lines on stdin and answering JSON lines on stdout. The main thread
// plays the UI thread: a reader thread posts each input line to it, and it dispatches them
// in order, exactly as the window host dispatches the web view's events. Answers come back
// to it too and reach stdout there, as they reach the page in the window host, and only
// while the document that asked is current: a `dokumen_baru` line stands for the web view's
// report that a new top-level document began.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "headless/jendela_tiruan.h"
#include "inti/generasi_dokumen.h"
#include "inti/konfigurasi.h"
#include "inti/navigasi.h"
#include "inti/peristiwa_catatan.h"
#include "inti/skrip_halaman.h"
#include "perangkat/tunggu_laci.h"
#include "windows/akhir_proses.h"
#include "windows/catatan_windows.h"
#include "windows/keterangan_mulai_windows.h"
#include "windows/rakitan.h"

namespace {

using pelanto::JendelaTiruan;
using nlohmann::json;
using jawaban_json = nlohmann::ordered_json;

constexpr UINT WM_PELANTO_BARIS = WM_APP + 2;     // lParam: std::string* owned by the message
constexpr UINT WM_PELANTO_AKHIR = WM_APP + 3;     // end of input
constexpr UINT WM_PELANTO_JAWABAN = WM_APP + 4;   // lParam: pelanto::TugasSekali* owned by the message

std::mutex kunci_keluaran;

void tulis_baris(FILE* arus, std::string_view baris) {
    std::lock_guard<std::mutex> g(kunci_keluaran);
    std::fwrite(baris.data(), 1, baris.size(), arus);
    std::fputc('\n', arus);
    std::fflush(arus);
}

jawaban_json jawab_permintaan_host(const json& m, JendelaTiruan& jendela, const std::string& kunci,
                                   pelanto::GenerasiDokumen& generasi, pelanto::Catatan& catatan) {
    const auto& k = pelanto::konfigurasi();
    jawaban_json jawaban;
    jawaban["id"] = m["id"];
    if (auto it = m.find("navigasi"); it != m.end() && it->is_string()) {
        const auto keputusan = pelanto::putuskan_navigasi(k, it->get_ref<const std::string&>(), catatan);
        jawaban["izinkan"] = keputusan.izinkan;
        if (keputusan.diluncurkan)
            jawaban["diluncurkan"] = *keputusan.diluncurkan;
        else
            jawaban["diluncurkan"] = nullptr;
    } else if (m.contains("skrip")) {
        jawaban["skrip"] = pelanto::skrip_awal_dokumen(k, kunci);
    } else if (auto it = m.find("aset"); it != m.end() && it->is_string()) {
        if (const auto* aset = k.cari_aset(it->get_ref<const std::string&>())) {
            jawaban["status"] = 200;
            jawaban["tipe"] = std::string(aset->tipe);
            jawaban["isi"] = std::string(aset->isi);
        } else {
            jawaban["status"] = 404;
        }
    } else if (m.contains("agen_pengguna")) {
        jawaban["agen_pengguna"] = pelanto::agen_pengguna(k);
    } else if (m.contains("dokumen_baru")) {
        jawaban["dokumen_baru"] = generasi.dokumen_baru();
    } else if (m.contains("jendela_utama")) {
        jawaban["layar_penuh"] = jendela.layar_penuh();
        char hex[16];
        if (auto nilai = jendela.status_eksekusi()) {
            std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(*nilai));
            jawaban["status_eksekusi"] = hex;
        } else {
            jawaban["status_eksekusi"] = nullptr;
        }
    } else {
        return nullptr;
    }
    return jawaban;
}

// The headless host logs to the program's own folder, with the same wiring and the same
// cross-process rule, and says in its start line that it is the test host.
constexpr std::string_view NAMA_HOST = "Pelanto Vuzoz (host headless)";

int jalankan(pelanto::Catatan& catatan) {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    catatan.catat(pelanto::peristiwa_mulai(pelanto::keterangan_mulai_windows(NAMA_HOST, pelanto::konfigurasi().versi)));

    // Declared before the services: they go first, their pools finishing the commands that
    // may still reach the window, and only then the window.
    std::optional<JendelaTiruan> jendela;
    const auto rakitan = pelanto::Rakitan::buat(
        pelanto::konfigurasi(), [](std::string_view baris) { tulis_baris(stderr, baris); }, catatan);
    if (!rakitan) {
        tulis_baris(stderr, "Kunci jembatan tidak bisa dibuat.");
        return 1;
    }
    const std::string& kunci = rakitan->kunci();
    pelanto::Jembatan& jembatan = rakitan->jembatan();

    // The thread's message queue must exist before the reader posts to it.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    const DWORD utas_ui = GetCurrentThreadId();

    jendela.emplace(utas_ui);
    rakitan->pasang_jendela_utama(*jendela);

    pelanto::GenerasiDokumen generasi(
        [utas_ui](pelanto::TugasSekali tugas) {
            auto isi = std::make_unique<pelanto::TugasSekali>(std::move(tugas));
            if (!PostThreadMessageW(utas_ui, WM_PELANTO_JAWABAN, 0, reinterpret_cast<LPARAM>(isi.get())))
                return false;
            isi.release();
            return true;
        },
        [](std::string jawaban) { tulis_baris(stdout, jawaban); });
    // UI thread only: requests the bridge will answer, and their answers that have reached
    // the UI thread (delivered or, for an earlier document, dropped).
    std::uint64_t terutang = 0;
    std::uint64_t tiba = 0;
    bool masukan_habis = false;

    tulis_baris(stdout, json{{"kunci_jembatan", kunci}}.dump());

    std::thread pembaca([utas_ui] {
        std::string baris;
        while (std::getline(std::cin, baris)) {
            if (!baris.empty() && baris.back() == '\r') baris.pop_back();
            auto salinan = std::make_unique<std::string>(std::move(baris));
            if (PostThreadMessageW(utas_ui, WM_PELANTO_BARIS, 0, reinterpret_cast<LPARAM>(salinan.get())))
                salinan.release();
            baris.clear();
        }
        PostThreadMessageW(utas_ui, WM_PELANTO_AKHIR, 0, 0);
    });

    // At end of input the loop goes on until every answer owed has arrived.
    while (!(masukan_habis && tiba >= terutang) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == pelanto::WM_PELANTO_LAYAR_PENUH) {
            jendela->terapkan(msg.wParam != 0);
        } else if (msg.message == WM_PELANTO_JAWABAN) {
            std::unique_ptr<pelanto::TugasSekali> tugas(reinterpret_cast<pelanto::TugasSekali*>(msg.lParam));
            (*tugas)();
            ++tiba;
        } else if (msg.message == WM_PELANTO_BARIS) {
            std::unique_ptr<std::string> baris(reinterpret_cast<std::string*>(msg.lParam));
            if (baris->empty()) continue;
            auto m = json::parse(*baris, nullptr, false);
            if (m.is_discarded() || !m.is_object() || !m.contains("id")) {
                tulis_baris(stderr, "Baris masukan yang bukan permintaan diabaikan.");
                continue;
            }
            if (m.contains("perintah") || m.contains("kunci_jembatan")) {
                std::optional<std::string> label;
                if (auto j = m.find("jendela"); j != m.end() && j->is_string()) label = j->get<std::string>();
                std::string url;
                if (auto u = m.find("url"); u != m.end() && u->is_string()) url = u->get<std::string>();
                const auto nasib = jembatan.terima_json(std::move(m), label ? std::optional<std::string_view>(*label)
                                                                       : std::nullopt,
                                                   url, generasi.pengirim());
                if (nasib == pelanto::Jembatan::Nasib::dijawab) ++terutang;
                continue;
            }
            jawaban_json jawaban = jawab_permintaan_host(m, *jendela, kunci, generasi, catatan);
            if (jawaban.is_null()) {
                tulis_baris(stderr, "Baris masukan yang bukan permintaan diabaikan.");
                continue;
            }
            tulis_baris(stdout, jawaban.dump(-1, ' ', false, jawaban_json::error_handler_t::replace));
        } else if (msg.message == WM_PELANTO_AKHIR) {
            masukan_habis = true;
            // The end of input is this host's close: a drawer wait answers now, not at its limit.
            pelanto::hentikan_penantian_laci();
        }
    }
    pembaca.join();

    jendela->tutup();
    // Blocking-pool jobs that outlive their answers are abandoned, as when the window closes.
    pelanto::akhiri_proses(catatan, 0);
}

}  // namespace

int main() {
    // Never destroyed: ExitProcess ends the host, and every end waits for the log first.
    pelanto::Catatan* catatan = nullptr;
    pelanto::CatatanKosong tanpa_catatan;
    try {
        catatan = pelanto::buat_catatan_windows(pelanto::konfigurasi().id_aplikasi).release();
    } catch (...) {
        catatan = &tanpa_catatan;
    }
    int status = 1;
    try {
        status = jalankan(*catatan);
    } catch (...) {
        tulis_baris(stderr, "Host headless gagal.");
    }
    pelanto::akhiri_proses(*catatan, status);
}
