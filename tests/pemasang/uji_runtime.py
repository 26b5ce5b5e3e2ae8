#!/usr/bin/env python3
"""The installer's WebView2 Runtime check under Wine, in one fresh prefix: without a runtime
version registered (missing, empty or "0.0.0.0", for the machine or for the user) a silent
install fails with ERROR_INSTALL_FAILURE and leaves nothing behind; a version registered for
the machine or only for the user lets it install; SKIP_WEBVIEW2_CHECK=1 installs anyway, and
removing the program never needs the runtime. With a user interface the refusal shows its
Indonesian message with the download address.

usage: uji_runtime.py WINE_RUN PREFIX MSI PERIKSA ADDRESS
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "aplikasi"))

from dengan_layar import Layar  # noqa: E402
from pemasang_uji import (GAGAL_PASANG, KUNCI_PRODUK, KUNCI_PV_MESIN, KUNCI_PV_PENGGUNA,  # noqa: E402
                          Pemeriksa, Prefiks, jalur_windows)

# (case, pv for the machine, pv for the user, extra properties, installs); None: no value.
KASUS = [
    ("no runtime", None, None, [], False),
    ("empty pv", "", "", [], False),
    ("pv 0.0.0.0", "0.0.0.0", "0.0.0.0", [], False),
    ("check not skipped by 0", None, None, ["SKIP_WEBVIEW2_CHECK=0"], False),
    ("check skipped", None, None, ["SKIP_WEBVIEW2_CHECK=1"], True),
    ("runtime for this user only", "0.0.0.0", "120.0.2210.91", [], True),
    ("runtime for the machine", "120.0.2210.91", None, [], True),
]


def main():
    wine_run, folder, msi, periksa_exe, alamat = sys.argv[1:6]
    periksa = Pemeriksa()
    with Prefiks(wine_run, folder) as p:
        for nama, mesin, pengguna, properti, terpasang in KASUS:
            for kunci, pv in ((KUNCI_PV_MESIN, mesin), (KUNCI_PV_PENGGUNA, pengguna)):
                p.reg_hapus(kunci)
                if pv is not None:
                    p.reg_tulis(kunci, "pv", pv)
            status, _ = p.pasang(msi, *properti)
            jejak = {
                "install folder": os.path.exists(p.folder_pasang),
                "shortcut": os.path.exists(p.pintasan),
                "uninstall entry": bool(p.entri_uninstall()),
                KUNCI_PRODUK: p.reg_nilai(KUNCI_PRODUK) is not None,
            }
            if terpasang:
                periksa(status == 0, f"{nama}: install status {status}")
                periksa(all(jejak.values()), f"{nama}: installed only partly: {jejak}")
                # Removal with no runtime registered at all.
                p.reg_hapus(KUNCI_PV_MESIN)
                p.reg_hapus(KUNCI_PV_PENGGUNA)
                status, _ = p.copot(msi)
                periksa(status == 0 and not p.entri_uninstall() and not os.path.exists(p.folder_pasang),
                        f"{nama}: uninstall without a runtime: status {status}")
            else:
                periksa(status == GAGAL_PASANG, f"{nama}: install status {status}, expected {GAGAL_PASANG}")
                periksa(not any(jejak.values()), f"{nama}: left behind {[k for k, v in jejak.items() if v]}")

        # What a person who double-clicks sees (basic UI): Wine shows the refusal in a message
        # box titled "Install Failed"; Windows in its own error dialog, with the same text.
        p.reg_hapus(KUNCI_PV_MESIN)
        p.reg_hapus(KUNCI_PV_PENGGUNA)
        with Layar(wine_run, folder) as layar:
            msiexec = subprocess.Popen([*layar.desktop, "msiexec", "/i", jalur_windows(msi), "/qb"], env=layar.env,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            hasil = layar.jalankan(periksa_exe, "pesan", "Install Failed", "120", timeout=180)
            msiexec.wait(timeout=120)
        laporan = [b for b in hasil.stdout.splitlines() if b.startswith("{")]
        teks = [t for t in json.loads(laporan[-1]).get("teks", []) if t != "OK"] if laporan else []
        pesan = (f"Pelanto Vuzoz memerlukan Microsoft Edge WebView2 Runtime, yang belum terpasang di komputer ini. "
                 f"Unduh dan pasang dulu dari {alamat} lalu jalankan pemasang ini lagi.")
        periksa(teks == [pesan], f"refusal message {teks!r}")
        periksa(not p.entri_uninstall(), "installed after the refusal")
    return periksa.akhir()


if __name__ == "__main__":
    sys.exit(main())
