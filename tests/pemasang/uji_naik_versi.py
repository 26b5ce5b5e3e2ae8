#!/usr/bin/env python3
"""Upgrading under Wine, in one fresh prefix: the build's package, then a newer build of the
same tree. The newer package replaces the older in place (one uninstall entry, the newer
version, the newer program's version resource); the older package is then refused with its
Indonesian message and changes nothing. A value the cashier stored through the secure store
(the headless host: the program's own store code, real DPAPI) reads back unchanged after the
upgrade, after uninstalling, and after installing again, and the application data folder
(store and web view profile) never changes.

usage: uji_naik_versi.py WINE_RUN PREFIX OLD_MSI OLD_VERSION NEW_MSI NEW_VERSION PERIKSA HEADLESS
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
    wine_run, folder, msi_lama, versi_lama, msi_baru, versi_baru, periksa_exe, headless = sys.argv[1:9]
    periksa = Pemeriksa()
    with Prefiks(wine_run, folder) as p:
        exe_win = p.folder_pasang_win + "\\pelanto-vuzoz.exe"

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
        status, detik = p.pasang(msi_lama)
        print(f"figure: install: {detik:.1f} s")
        if not periksa(status == 0, f"install {versi_lama}: status {status}"):
            return periksa.akhir()
        kode_lama = terpasang(versi_lama, f"install {versi_lama}")
        jawaban = p.headless(headless, "simpan", {"kunci": KUNCI, "nilai": NILAI})
        periksa(jawaban.get("ok") is True, f"simpan: {jawaban}")
        p.isi_profil_web()
        data = sidik_folder(p.folder_data)

        status, detik = p.pasang(msi_baru)
        print(f"figure: upgrade: {detik:.1f} s")
        periksa(status == 0, f"upgrade to {versi_baru}: status {status}")
        kode_baru = terpasang(versi_baru, f"upgrade to {versi_baru}")
        periksa(kode_baru != kode_lama, f"both versions have product code {kode_lama}")
        periksa(sorted(os.listdir(p.folder_pasang)) == ["WebView2Loader.dll", "pelanto-vuzoz.exe"],
                f"install folder after the upgrade: {os.listdir(p.folder_pasang)}")
        nilai_tersimpan("after the upgrade")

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

        status, detik = p.copot(msi_baru)
        print(f"figure: uninstall: {detik:.1f} s")
        periksa(status == 0 and not p.entri_uninstall(), f"uninstall: status {status}")
        periksa(not os.path.exists(p.folder_pasang), "the install folder is still there after uninstalling")
        periksa(sidik_folder(p.folder_data) == data, "the application data folder changed")
        nilai_tersimpan("after uninstalling")

        status, _ = p.pasang(msi_lama)
        periksa(status == 0, f"install {versi_lama} again: status {status}")
        terpasang(versi_lama, f"install {versi_lama} again")
        nilai_tersimpan("after installing again")
        periksa(sidik_folder(p.folder_data) == data, "the application data folder changed")
    return periksa.akhir()


if __name__ == "__main__":
    sys.exit(main())
