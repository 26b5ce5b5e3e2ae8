#!/usr/bin/env python3
"""Upgrading under Wine, in one fresh prefix: the build's package, then another package of the
same version (built again from the same program files: a product code of its own, as a signed
rebuild has), then a newer build of the same tree. Each replaces the one before in place (one
uninstall entry, its version, its program's version resource); the older package is then
refused with its Indonesian message and changes nothing. Start at sign-in, chosen with
MULAI_OTOMATIS=1 at the first install, is kept by the upgrades that do not give the property,
turned off by one given MULAI_OTOMATIS=0 (and kept off by the next), is removed by the
uninstall (which keeps %LOCALAPPDATA%\Programs while another program's folder lies in it), is
off again after a new install without it, and can be chosen at an upgrade. A value the
cashier stored through the secure store
(the headless host: the program's own store code, real DPAPI) reads back unchanged after the
upgrade, after uninstalling, and after installing again, and the application data folder
(store and web view profile) never changes.

usage: uji_naik_versi.py WINE_RUN PREFIX OLD_MSI OLD_VERSION NEW_MSI NEW_VERSION PERIKSA HEADLESS BUAT_MSI PROGRAM_DIR
  (BUAT_MSI builds a package from PROGRAM_DIR: the old version's, again)
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "aplikasi"))

from dengan_layar import Layar  # noqa: E402
from pemasang_uji import (GAGAL_PASANG, KUNCI_PV_MESIN, Pemeriksa, Prefiks, jalur_windows,  # noqa: E402
                          sidik_folder)

KUNCI = "uji_naik_versi"
NILAI = 'kasir ñ € 🍜 "meja 4"\n'


def main():
    wine_run, folder, msi_lama, versi_lama, msi_baru, versi_baru, periksa_exe, headless, buat_msi, folder_program = \
        sys.argv[1:11]
    periksa = Pemeriksa()
    with Prefiks(wine_run, folder) as p:
        exe_win = p.folder_pasang_win + "\\pelanto-vuzoz.exe"
        # The old version once more, as another package: the build's own script, another product code.
        msi_ulang = os.path.join(os.path.dirname(p.folder), "naik_versi_ulang", os.path.basename(msi_lama))
        os.makedirs(os.path.dirname(msi_ulang), exist_ok=True)
        subprocess.run([buat_msi, folder_program, msi_ulang], check=True)
        mulai_otomatis = (f'"{exe_win}"', "1")

        def sign_in(diharapkan, langkah):
            periksa(p.mulai_otomatis() == diharapkan,
                    f"{langkah}: start at sign-in {p.mulai_otomatis()}, expected {diharapkan}")

        def terpasang(versi, langkah):
            """One entry, of this version, and the installed program is this version's."""
            entri = p.entri_uninstall()
            periksa([e.get("DisplayVersion") for e in entri.values()] == [versi],
                    f"{langkah}: uninstall entries {entri}")
            v = p.periksa_pasang(periksa_exe, "versi", exe_win)
            periksa(v.get("versi_tetap") == versi + ".0" and v.get("versi_produk") == versi,
                    f"{langkah}: installed program's version {v}")
            return list(entri)

        def nilai_tersimpan(langkah):
            jawaban = p.headless(headless, "ambil", {"kunci": KUNCI})
            periksa(jawaban.get("ok") is True and jawaban.get("nilai") == NILAI, f"{langkah}: stored value {jawaban}")

        p.reg_tulis(KUNCI_PV_MESIN, "pv", "120.0.2210.91")
        status, detik = p.pasang(msi_lama, "MULAI_OTOMATIS=1")
        print(f"figure: install: {detik:.1f} s")
        if not periksa(status == 0, f"install {versi_lama}: status {status}"):
            return periksa.akhir()
        kode_pertama = terpasang(versi_lama, f"install {versi_lama}")
        sign_in(mulai_otomatis, f"install {versi_lama} with MULAI_OTOMATIS=1")
        jawaban = p.headless(headless, "simpan", {"kunci": KUNCI, "nilai": NILAI})
        periksa(jawaban.get("ok") is True, f"simpan: {jawaban}")
        p.isi_profil_web()
        # The support log grows with every run of the headless host that reads the value back
        # below; the rest of the data folder must not change, and the log must stay.
        data = sidik_folder(p.folder_data, kecuali=("log",))
        catatan = os.path.join(p.folder_data, "log", "pelanto-vuzoz.log")
        periksa(os.path.isfile(catatan), "the headless host left no support log")

        # Another package of the installed version replaces it, with no uninstall first.
        status, detik = p.pasang(msi_ulang)
        print(f"figure: same-version upgrade: {detik:.1f} s")
        periksa(status == 0, f"another package of {versi_lama}: status {status}")
        kode_lama = terpasang(versi_lama, f"another package of {versi_lama}")
        periksa(kode_lama != kode_pertama, f"both packages of {versi_lama} have product code {kode_lama}")
        sign_in(mulai_otomatis, f"another package of {versi_lama}")
        nilai_tersimpan(f"after another package of {versi_lama}")

        # A redeploy with MULAI_OTOMATIS=0 turns start at sign-in off (the remembered choice
        # does not override a property given on the command line); the next package without
        # the property keeps it off, and one with MULAI_OTOMATIS=1 turns it on again.
        # Each is a package of its own, as a redeploy of a rebuilt, re-signed MSI is.
        for i, (argumen, diharapkan) in enumerate((("MULAI_OTOMATIS=0", (None, None)), (None, (None, None)),
                                                   ("MULAI_OTOMATIS=1", mulai_otomatis))):
            msi = os.path.join(os.path.dirname(p.folder), f"naik_versi_ulang_{i}", os.path.basename(msi_lama))
            os.makedirs(os.path.dirname(msi), exist_ok=True)
            subprocess.run([buat_msi, folder_program, msi], check=True)
            langkah = f"another package of {versi_lama} with {argumen or 'no MULAI_OTOMATIS'}"
            status, _ = p.pasang(msi, *([argumen] if argumen else []))
            periksa(status == 0, f"{langkah}: status {status}")
            kode_lama = terpasang(versi_lama, langkah)
            sign_in(diharapkan, langkah)

        status, detik = p.pasang(msi_baru)
        print(f"figure: upgrade: {detik:.1f} s")
        periksa(status == 0, f"upgrade to {versi_baru}: status {status}")
        kode_baru = terpasang(versi_baru, f"upgrade to {versi_baru}")
        periksa(kode_baru != kode_lama, f"both versions have product code {kode_lama}")
        periksa(sorted(os.listdir(p.folder_pasang)) == ["WebView2Loader.dll", "pelanto-vuzoz.exe"],
                f"install folder after the upgrade: {os.listdir(p.folder_pasang)}")
        nilai_tersimpan("after the upgrade")
        sign_in(mulai_otomatis, f"upgrade to {versi_baru}")

        status, _ = p.pasang(msi_lama)
        periksa(status == GAGAL_PASANG, f"downgrade to {versi_lama}: status {status}, expected {GAGAL_PASANG}")
        terpasang(versi_baru, "after the refused downgrade")
        # The refusal as a person who double-clicks sees it (Wine: a message box).
        with Layar(wine_run, folder) as layar:
            msiexec = subprocess.Popen([*layar.desktop, "msiexec", "/i", jalur_windows(msi_lama), "/qb"],
                                       env=layar.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            hasil = layar.jalankan(periksa_exe, "pesan", "Install Failed", "120", timeout=180)
            msiexec.wait(timeout=120)
        laporan = [b for b in hasil.stdout.splitlines() if b.startswith("{")]
        teks = [t for t in json.loads(laporan[-1]).get("teks", []) if t != "OK"] if laporan else []
        periksa(teks == ["Versi Pelanto Vuzoz yang lebih baru sudah terpasang. Pemasangan dibatalkan. "
                         "Untuk memasang versi ini, copot dulu versi yang lebih baru."], f"downgrade message {teks!r}")
        terpasang(versi_baru, "after the refused downgrade with a user interface")

        sign_in(mulai_otomatis, "after the refused downgrade")

        # Another program's folder beside ours keeps %LOCALAPPDATA%\Programs.
        lain = os.path.join(p.folder_programs, "Program Lain")
        os.makedirs(lain)
        with open(os.path.join(lain, "lain.txt"), "w") as f:
            f.write("lain")
        status, detik = p.copot(msi_baru)
        print(f"figure: uninstall: {detik:.1f} s")
        periksa(status == 0 and not p.entri_uninstall(), f"uninstall: status {status}")
        periksa(not os.path.exists(p.folder_pasang), "the install folder is still there after uninstalling")
        periksa(os.path.isdir(p.folder_programs) and os.listdir(p.folder_programs) == ["Program Lain"],
                "%LOCALAPPDATA%\\Programs went with another program's folder in it")
        sign_in((None, None), "after uninstalling")
        periksa(sidik_folder(p.folder_data, kecuali=("log",)) == data and os.path.isfile(catatan),
                "the application data folder changed")
        nilai_tersimpan("after uninstalling")

        status, _ = p.pasang(msi_lama)
        periksa(status == 0, f"install {versi_lama} again: status {status}")
        terpasang(versi_lama, f"install {versi_lama} again")
        sign_in((None, None), f"install {versi_lama} again without MULAI_OTOMATIS")
        nilai_tersimpan("after installing again")
        periksa(sidik_folder(p.folder_data, kecuali=("log",)) == data and os.path.isfile(catatan),
                "the application data folder changed")

        # Chosen at an upgrade, and kept by the next one.
        status, _ = p.pasang(msi_ulang, "MULAI_OTOMATIS=1")
        periksa(status == 0, f"another package of {versi_lama} with MULAI_OTOMATIS=1: status {status}")
        sign_in(mulai_otomatis, f"another package of {versi_lama} with MULAI_OTOMATIS=1")
        status, _ = p.pasang(msi_baru)
        periksa(status == 0, f"upgrade to {versi_baru} once more: status {status}")
        terpasang(versi_baru, f"upgrade to {versi_baru} once more")
        sign_in(mulai_otomatis, f"upgrade to {versi_baru} once more")
    return periksa.akhir()


if __name__ == "__main__":
    sys.exit(main())
