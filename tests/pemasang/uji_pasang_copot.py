#!/usr/bin/env python3
"""The installer under Wine, in a fresh prefix with a stand-in WebView2 Runtime version
registered for the machine: the package asks for no elevation; a silent install leaves the two
program files, the Start menu shortcut (target and working folder) and the uninstall entry
(name, version, publisher, icon, location, no Modify); the installed program starts from its
install folder and loads the WebView2 loader beside it; a silent uninstall takes the files, the
shortcut and the product's registry keys away and leaves the application data folder as it was.
Start at sign-in is off unless asked for. %LOCALAPPDATA%\Programs, missing in a fresh prefix,
is made by the install and removed again by the uninstall (its being kept when something else
lies in it is the upgrade test's).

usage: uji_pasang_copot.py WINE_RUN PREFIX MSI VERSION PROGRAM_DIR ICON PERIKSA PENGAMAT
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "aplikasi"))

from dengan_layar import Layar  # noqa: E402
from pemasang_uji import (KUNCI_PRODUK, KUNCI_PRODUK_MSI, KUNCI_PV_MESIN, NAMA_PRODUK, PEMBUAT,  # noqa: E402
                          Pemeriksa, Prefiks, sidik, sidik_folder)

BERKAS_PROGRAM = ["WebView2Loader.dll", "pelanto-vuzoz.exe"]


def main():
    wine_run, folder, msi, versi, folder_program, ikon, periksa_exe, pengamat = sys.argv[1:9]
    periksa = Pemeriksa()
    # Per user with no elevation, which Wine never asks for: the summary's word count says no
    # elevated privileges are needed (bit 8), and no ALLUSERS property asks for a per-machine install.
    ringkasan = subprocess.run(["msiinfo", "suminfo", msi], capture_output=True, text=True).stdout
    kata = re.search(r"^Source: (\d+)", ringkasan, re.M)
    periksa(kata and int(kata.group(1)) & 8, f"summary word count {kata and kata.group(1)}")
    periksa(re.search(r"^Template: x64;", ringkasan, re.M), f"summary template: {ringkasan!r}")
    properti = subprocess.run(["msiinfo", "export", msi, "Property"], capture_output=True, text=True).stdout
    periksa("ProductCode\t" in properti and not re.search(r"^(ALLUSERS|MSIINSTALLPERUSER)\t", properti, re.M),
            f"properties: {properti!r}")
    with Prefiks(wine_run, folder) as p:
        p.reg_tulis(KUNCI_PV_MESIN, "pv", "120.0.2210.91")
        periksa(not os.path.exists(p.folder_programs), "a fresh prefix already has %LOCALAPPDATA%\\Programs")
        status, detik = p.pasang(msi)
        print(f"figure: install: {detik:.1f} s")
        if not periksa(status == 0, f"install status {status}"):
            return periksa.akhir()

        # The program files, exactly the built ones, and nothing else.
        ada = sorted(os.listdir(p.folder_pasang)) if os.path.isdir(p.folder_pasang) else None
        periksa(ada == BERKAS_PROGRAM, f"install folder holds {ada}")
        for nama in BERKAS_PROGRAM:
            if ada and nama in ada:
                periksa(sidik(os.path.join(p.folder_pasang, nama)) == sidik(os.path.join(folder_program, nama)),
                        f"{nama} differs from the built one")

        pintasan = p.periksa_pasang(periksa_exe, "pintasan", p.pintasan_win)
        exe_win = p.folder_pasang_win + "\\pelanto-vuzoz.exe"
        periksa(pintasan.get("target") == exe_win, f"shortcut {pintasan}")
        periksa(pintasan.get("folder_kerja", "").rstrip("\\") == p.folder_pasang_win,
                f"shortcut working folder {pintasan.get('folder_kerja')!r}")
        periksa(pintasan.get("argumen") == "", f"shortcut arguments {pintasan.get('argumen')!r}")

        periksa(p.mulai_otomatis() == (None, None), f"start at sign-in without MULAI_OTOMATIS: {p.mulai_otomatis()}")

        entri = p.entri_uninstall()
        periksa(len(entri) == 1, f"uninstall entries {list(entri)}")
        for kode, e in entri.items():
            periksa(e.get("DisplayVersion") == versi, f"entry version {e.get('DisplayVersion')!r}")
            periksa(e.get("Publisher") == PEMBUAT, f"entry publisher {e.get('Publisher')!r}")
            periksa(e.get("InstallLocation", "").rstrip("\\") == p.folder_pasang_win,
                    f"entry location {e.get('InstallLocation')!r}")
            periksa(e.get("NoModify") == "0x1", f"entry NoModify {e.get('NoModify')!r}")
            periksa(e.get("UninstallString", "").lower() == f"msiexec.exe /x{kode}".lower(),
                    f"entry uninstall command {e.get('UninstallString')!r}")
        # The icon Apps & features shows is the product's registered icon: the program's own.
        produk = [p.reg_nilai(KUNCI_PRODUK_MSI + "\\" + s) or {} for s in p.reg_subkunci(KUNCI_PRODUK_MSI)]
        ikon_produk = [v["ProductIcon"][1] for v in produk if v.get("ProductName", ("", ""))[1] == NAMA_PRODUK
                       and "ProductIcon" in v]
        periksa(len(ikon_produk) == 1, f"product icons {ikon_produk}")
        if ikon_produk:
            jalur = p.unix(ikon_produk[0])
            periksa(os.path.isfile(jalur) and sidik(jalur) == sidik(ikon), f"product icon {ikon_produk[0]!r}")

        # The installed program, started from its install folder: the missing-runtime dialog
        # shows only after its WebView2 loader (imported, so loaded at start) answered, and the
        # loader trace names the copy beside the program. Its start also makes the
        # application data folder.
        os.environ["WINEDEBUG"] = "+loaddll"
        with Layar(wine_run, folder) as layar:
            hasil = layar.jalankan(pengamat, "ok", exe_win, timeout=180)
        os.environ.pop("WINEDEBUG")
        laporan = [b for b in hasil.stdout.splitlines() if b.startswith("{")]
        periksa(laporan and '"judul":"Error"' in laporan[-1], f"the installed program showed no dialog: {hasil.stdout!r}")
        dll_win = (p.folder_pasang_win + "\\WebView2Loader.dll").replace("\\", "\\\\")
        periksa(f'Loaded L"{dll_win}"' in hasil.stderr,
                f"the loader was not loaded from the install folder: "
                f"{[b for b in hasil.stderr.splitlines() if 'WebView2Loader' in b]}")
        periksa(os.path.isdir(p.folder_data), "the program made no application data folder")

        # The cashier's data: the program's folder plus what a session leaves (a stored value,
        # the web view's profile). None of it may change.
        p.isi_profil_web()
        data_sebelum = sidik_folder(p.folder_data)

        status, detik = p.copot(msi)
        print(f"figure: uninstall: {detik:.1f} s")
        periksa(status == 0, f"uninstall status {status}")
        periksa(not os.path.exists(p.folder_pasang), "the install folder is still there")
        periksa(not os.path.exists(p.folder_programs), "%LOCALAPPDATA%\\Programs is still there")
        periksa(not os.path.exists(p.pintasan), "the shortcut is still there")
        periksa(p.entri_uninstall() == {}, "the uninstall entry is still there")
        periksa(p.reg_nilai(KUNCI_PRODUK) is None, f"{KUNCI_PRODUK} is still there")
        periksa(p.reg_subkunci(KUNCI_PRODUK_MSI) == [], "the product is still registered with the installer")
        periksa(sidik_folder(p.folder_data) == data_sebelum, "the application data folder changed")
    return periksa.akhir()


if __name__ == "__main__":
    sys.exit(main())
