#!/usr/bin/env python3
"""The shell where no WebView2 Runtime exists (every Wine prefix here), on an X server of the
test's own: it starts, opens the main window, shows the "Error" task dialog with its exact
texts, and ends with a failure status and its stderr line once the dialog is closed, by OK or
by cancelling; when Windows ends the session meanwhile, it ends at once with status 0.
Command-line arguments change nothing. The main window's client size and its
minimum are read at 100 % and at 150 % (the prefix's DPI is set for that run and put back).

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


def main():
    wine_run, prefix, pengamat, exe = sys.argv[1:5]
    with Layar(wine_run, prefix) as layar:
        return jalankan_kasus(layar, pengamat, exe)


def jalankan_kasus(layar, pengamat, exe):
    wine = layar.wine
    dpi_semula = re.search(r"LogPixels\s+REG_DWORD\s+(0x[0-9a-fA-F]+)", wine("reg", "query", KUNCI_DPI, "/v", "LogPixels").stdout)
    galat = []
    try:
        kasus = [
            # (name, DPI, action, arguments, client size, minimum client size, exit status 0)
            ("OK", 96, "ok", [], [1280, 800], [360, 560], False),
            ("OK with arguments", 96, "ok", ["--remote-debugging-port=9222", "https://contoh.test/", "/?", "--"],
             [1280, 800], [360, 560], False),
            ("cancelled", 96, "tutup", [], [1280, 800], [360, 560], False),
            ("OK at 150 %", 144, "ok", [], [1920, 1200], [540, 840], False),
            # Windows ending the session ends the process at once, with status 0.
            ("session end", 96, "sesi", [], [1280, 800], [360, 560], True),
        ]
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
                periksa(pemilik.get("klien") == klien, f"client size {pemilik.get('klien')}, expected {klien}")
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

    for g in galat:
        print("FAIL:", g)
    return 1 if galat else 0


if __name__ == "__main__":
    sys.exit(main())
