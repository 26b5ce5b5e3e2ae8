#!/usr/bin/env python3
"""Prints the installer's figures: the MSI's size, and the median time of a silent install, a
major upgrade to the newer build and a silent uninstall under Wine, over a few rounds in one
fresh prefix whose wineserver runs persistently (each time is msiexec's whole run, as an
administrator's script would see it).

usage: ukur_pemasang.py WINE_RUN PREFIX MSI NEW_MSI [ROUNDS]
CTest runs it with one round to keep it working; by hand, after the tests made the newer build:
    python3 tests/pemasang/ukur_pemasang.py scripts/wine-run build/windows/pemasang/ukur \
        build/windows/pelanto-vuzoz-0.1.3-x64.msi build/windows/pemasang/versi-0.1.4/pelanto-vuzoz-0.1.4-x64.msi 5
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pemasang_uji import KUNCI_PV_MESIN, Prefiks  # noqa: E402


def main():
    wine_run, folder, msi, msi_baru = sys.argv[1:5]
    putaran = int(sys.argv[5]) if len(sys.argv) > 5 else 5
    print(f"figure: MSI size: {os.path.getsize(msi)} bytes ({os.path.getsize(msi) / 1024:.0f} KiB), "
          f"{os.path.basename(msi)}")
    waktu = {"install": [], "upgrade": [], "uninstall": []}
    with Prefiks(wine_run, folder) as p:
        p.reg_tulis(KUNCI_PV_MESIN, "pv", "120.0.2210.91")
        for _ in range(putaran):
            for langkah, jalan in (("install", lambda: p.pasang(msi)), ("upgrade", lambda: p.pasang(msi_baru)),
                                   ("uninstall", lambda: p.copot(msi_baru))):
                status, detik = jalan()
                if status != 0:
                    print(f"{langkah} failed with status {status}")
                    return 1
                waktu[langkah].append(detik)
    for langkah, daftar in waktu.items():
        print(f"figure: {langkah} under Wine: median {statistics.median(daftar):.2f} s over {len(daftar)} run(s) "
              f"(min {min(daftar):.2f} s, max {max(daftar):.2f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
