#!/usr/bin/env python3
"""The shell where no WebView2 Runtime exists (every Wine prefix here), on an X server of the
test's own: it starts, opens the main window, shows the "Error" task dialog with its exact
texts, and ends with a failure status and its stderr line once the dialog is closed, by OK or
by cancelling; when Windows ends the session meanwhile, it ends at once with status 0.
Command-line arguments change nothing. The main window's client size and its
minimum are read at 100 % and at 150 % (the prefix's DPI is set for that run and put back), on
a large desktop, where the client area is exactly 1280 x 800 logical pixels, and on the small
screens cashier PCs often have (1366 x 768, 1024 x 768, 1920 x 1080 at 150 %), where the window
takes the work area on each side that does not fit and lies wholly on it.

Prints, for the record, the time from process start to the dialog on screen (the dialog
follows the WebView2 environment request at once); nothing is asserted about it.

usage: uji_dialog_runtime.py WINE_RUN PREFIX PENGAMAT EXE
"""

import json
import re
import sys

from dengan_layar import Layar

ALAMAT = "https://developer.microsoft.com/en-us/microsoft-edge/webview2/"
ISI = (
    "Could not find the WebView2 Runtime.\n\n"
    f'Make sure it is installed or download it from <A href="{ALAMAT}">{ALAMAT}</A>\n\n'
    "You may have it installed on another user account, but it is not available for this one."
)
KUNCI_DPI = r"HKCU\Control Panel\Desktop"


# Each desktop with its cases: (name, DPI, action, arguments, client size, minimum client size,
# exit status 0). A client side given as PENUH is one that does not fit: there the window
# spans the work area.
PENUH = "area"
KASUS = {
    "2400x1600": [
        ("OK", 96, "ok", [], [1280, 800], [360, 560], False),
        ("OK with arguments", 96, "ok", ["--remote-debugging-port=9222", "https://contoh.test/", "/?", "--"],
         [1280, 800], [360, 560], False),
        ("cancelled", 96, "tutup", [], [1280, 800], [360, 560], False),
        ("OK at 150 %", 144, "ok", [], [1920, 1200], [540, 840], False),
        # Windows ending the session ends the process at once, with status 0.
        ("session end", 96, "sesi", [], [1280, 800], [360, 560], True),
    ],
    "1366x768": [("1366 x 768", 96, "ok", [], [1280, PENUH], [360, 560], False)],
    "1024x768": [("1024 x 768", 96, "ok", [], [PENUH, PENUH], [360, 560], False)],
    "1920x1080": [("1920 x 1080 at 150 %", 144, "ok", [], [PENUH, PENUH], [540, 840], False)],
}


def main():
    wine_run, prefix, pengamat, exe = sys.argv[1:5]
    galat = []
    for ukuran, kasus in KASUS.items():
        with Layar(wine_run, prefix, ukuran) as layar:
            galat += jalankan_kasus(layar, pengamat, exe, kasus)
    for g in galat:
        print("FAIL:", g)
    return 1 if galat else 0


def periksa_tempat(pemilik, klien):
    """What is wrong with the main window's size and place, as a list of texts."""
    j, a, k = pemilik.get("jendela"), pemilik.get("area_kerja"), pemilik.get("klien")
    if not (j and a and k):
        return [f"no window or work area in {pemilik}"]
    salah = []
    if not (a[0] <= j[0] and a[1] <= j[1] and j[2] <= a[2] and j[3] <= a[3]):
        salah.append(f"window {j} is not wholly on the work area {a}")
    for sumbu, (diharapkan, dapat) in enumerate(zip(klien, k)):
        if diharapkan == PENUH:
            if (j[sumbu], j[sumbu + 2]) != (a[sumbu], a[sumbu + 2]):
                salah.append(f"window {j} does not span the work area {a} on axis {sumbu}")
        elif dapat != diharapkan:
            salah.append(f"client size {k}, expected {klien}")
    return salah


def jalankan_kasus(layar, pengamat, exe, kasus):
    wine = layar.wine
    dpi_semula = re.search(r"LogPixels\s+REG_DWORD\s+(0x[0-9a-fA-F]+)", wine("reg", "query", KUNCI_DPI, "/v", "LogPixels").stdout)
    galat = []
    try:
        for nama, dpi, aksi, argumen, klien, terkecil, nol in kasus:
            wine("reg", "add", KUNCI_DPI, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f", check=True)
            hasil = layar.jalankan(pengamat, aksi, exe, *argumen, timeout=180)
            baris = [b for b in hasil.stdout.splitlines() if b.startswith("{")]
            if not baris:
                galat.append(f"{nama}: no report; stdout {hasil.stdout!r} stderr {hasil.stderr[-2000:]!r}")
                continue
            laporan = json.loads(baris[-1])
            print(f"{nama}: {json.dumps(laporan, ensure_ascii=False)}")

            def periksa(kondisi, pesan):
                if not kondisi:
                    galat.append(f"{nama}: {pesan}")

            dialog = laporan.get("dialog")
            periksa(dialog is not None, "no dialog appeared")
            if dialog:
                periksa(dialog["judul"] == "Error", f"title {dialog['judul']!r}")
                anak = dialog["anak"]
                # Wine builds a task dialog from ordinary controls: the content with its link in
                # a SysLink (only when hyperlinks are enabled), the buttons as Buttons. No main
                # instruction: the content is the only text besides the button.
                tautan = [a for a in anak if a["kelas"] == "SysLink"]
                periksa(len(tautan) == 1 and tautan[0]["teks"] == ISI,
                        f"content {[a['teks'] for a in tautan]!r}, expected {ISI!r}")
                tombol = [a for a in anak if a["kelas"] == "Button"]
                periksa([(t["id"], t["teks"]) for t in tombol] == [(1, "OK")], f"buttons {tombol}")
                lain = [a for a in anak if a["kelas"] not in ("SysLink", "Button")]
                periksa(all(not a["teks"] for a in lain), f"other texts in the dialog: {lain}")
                pemilik = laporan.get("pemilik") or {}
                periksa(pemilik.get("judul") == "Pelanto Vuzoz", f"main window {pemilik}")
                for salah in periksa_tempat(pemilik, klien):
                    periksa(False, salah)
                periksa(pemilik.get("klien_terkecil") == terkecil,
                        f"minimum client size {pemilik.get('klien_terkecil')}, expected {terkecil}")
                print(f"figure: process start to the dialog on screen ({nama}): {laporan['muncul_ms']} ms")
            periksa(laporan.get("selesai") is True, "the program did not end")
            if nol:
                periksa(laporan.get("boleh_berakhir") is True, "the window held the session up")
                periksa(laporan.get("kode_keluar") == 0, f"exit status {laporan.get('kode_keluar')}, expected 0")
            else:
                periksa(laporan.get("kode_keluar", 0) != 0, f"exit status {laporan.get('kode_keluar')}, expected failure")
                periksa("Pelanto Vuzoz gagal dijalankan: " in hasil.stderr,
                        f"no failure line on stderr: {hasil.stderr[-2000:]!r}")
    finally:
        if dpi_semula:
            wine("reg", "add", KUNCI_DPI, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(int(dpi_semula.group(1), 16)), "/f")
        else:
            wine("reg", "delete", KUNCI_DPI, "/v", "LogPixels", "/f")
    return galat


if __name__ == "__main__":
    sys.exit(main())
