#!/usr/bin/env python3
"""Signing, through the step scripts/build runs (paket/msi-dist), with a throwaway CA and
code-signing certificate made here by openssl (the key under a password). Without a
certificate the build's MSI is copied unsigned and one line says so. With one but no time-stamp
server, the step refuses, says why, and leaves no MSI, unless signing without a time stamp is
asked for (no time-stamp server is reachable here: the signing below is asked for so). Then the
program and the MSI verify against the CA, the MSI carries the signed program and the loader
DLL as its maker signed it, it is the build's version with a product code of its own (another
package of the same version, which replaces the build's in place: the upgrade test shows that
under Wine), and a copy of either with one byte changed fails verification.

usage: uji_tanda_tangan.py SOURCE BUILD WORK
"""

import glob
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pemasang_uji import Pemeriksa, sidik  # noqa: E402

SANDI = "sandi uji"


def jalankan(*argumen, **kw):
    return subprocess.run(list(argumen), capture_output=True, text=True, **kw)


def buat_sertifikat(folder):
    """A CA and a code-signing certificate it issued; their files."""
    ca_kunci, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    kunci, csr, sertifikat = (os.path.join(folder, n) for n in ("ttd.key", "ttd.csr", "ttd.pem"))
    ekstensi = os.path.join(folder, "ttd.ext")
    with open(ekstensi, "w") as f:
        f.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n")
    for perintah in (
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_kunci, "-out", ca, "-days", "2",
         "-subj", "/CN=Pelanto Uji CA", "-addext", "basicConstraints=critical,CA:TRUE",
         "-addext", "keyUsage=critical,keyCertSign,cRLSign"],
        ["openssl", "req", "-newkey", "rsa:2048", "-keyout", kunci, "-passout", f"pass:{SANDI}", "-out", csr,
         "-subj", "/CN=PT Pelanto Vuzoz Indonesia/O=PT Pelanto Vuzoz Indonesia"],
        ["openssl", "x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_kunci, "-CAcreateserial", "-out", sertifikat,
         "-days", "2", "-extfile", ekstensi],
    ):
        jalankan(*perintah, check=True)
    return ca, sertifikat, kunci


def sah(ca, berkas):
    hasil = jalankan("osslsigncode", "verify", "-CAfile", ca, "-in", berkas)
    return hasil.returncode == 0 and "Signature verification: ok" in hasil.stdout


def kode_produk(msi):
    return re.search(r"^ProductCode\t(\S+)$", jalankan("msiinfo", "export", msi, "Property").stdout, re.M)


def salinan_berubah(berkas, offset, tujuan):
    with open(berkas, "rb") as f:
        data = bytearray(f.read())
    data[offset] ^= 0x01
    with open(tujuan, "wb") as f:
        f.write(data)
    return tujuan


def main():
    sumber, bangun, kerja = sys.argv[1:4]
    periksa = Pemeriksa()
    shutil.rmtree(kerja, ignore_errors=True)
    os.makedirs(kerja)
    msi_bangun = glob.glob(os.path.join(bangun, "pelanto-vuzoz-*-x64.msi"))
    versi = re.search(r"^PELANTO_VERSI:STRING=(.*)$", open(os.path.join(bangun, "CMakeCache.txt")).read(), re.M).group(1)
    nama_msi = f"pelanto-vuzoz-{versi}-x64.msi"
    msi_dist = os.path.join(kerja, "dist", nama_msi)
    exe_dist = os.path.join(kerja, "dist", "pelanto-vuzoz", "pelanto-vuzoz.exe")

    def dist(env):
        """The folder as scripts/build copies it, then the installer step."""
        shutil.rmtree(os.path.join(kerja, "dist"), ignore_errors=True)
        os.makedirs(os.path.join(kerja, "dist", "pelanto-vuzoz"))
        for nama in ("pelanto-vuzoz.exe", "WebView2Loader.dll"):
            shutil.copy(os.path.join(bangun, nama), os.path.join(kerja, "dist", "pelanto-vuzoz"))
        return jalankan(os.path.join(sumber, "paket", "msi-dist"), bangun, os.path.join(kerja, "dist"), env=env)

    ca, sertifikat, kunci = buat_sertifikat(kerja)
    env = {k: v for k, v in os.environ.items() if not k.startswith("PELANTO_TTD_")}

    hasil = dist(env)
    periksa(hasil.returncode == 0, f"unsigned: status {hasil.returncode}: {hasil.stderr}")
    periksa(len(hasil.stdout.splitlines()) == 1 and "tanpa tanda tangan" in hasil.stdout,
            f"unsigned: output {hasil.stdout!r}")
    periksa(os.path.join(bangun, nama_msi) in msi_bangun and os.path.isfile(msi_dist)
            and sidik(msi_dist) == sidik(os.path.join(bangun, nama_msi)), "unsigned: the MSI is not the build's")
    periksa(not sah(ca, exe_dist) and not sah(ca, msi_dist), "unsigned: a signature verifies")

    mulai = dict(env, PELANTO_TTD_SERTIFIKAT=sertifikat, PELANTO_TTD_KUNCI=kunci, PELANTO_TTD_SANDI=SANDI)
    hasil = dist(mulai)
    periksa(hasil.returncode != 0, "signed with no time-stamp server and no word that this is wanted")
    periksa("PELANTO_TTD_STEMPEL_WAKTU" in hasil.stderr and "kedaluwarsa" in hasil.stderr
            and "PELANTO_TTD_TANPA_STEMPEL_WAKTU=1" in hasil.stderr, f"refusal without a reason: {hasil.stderr!r}")
    periksa(not os.path.exists(msi_dist) and not sah(ca, exe_dist), "the refused step left a signed file or an MSI")

    mulai["PELANTO_TTD_TANPA_STEMPEL_WAKTU"] = "1"
    hasil = dist(mulai)
    print(hasil.stdout, end="")
    if not periksa(hasil.returncode == 0, f"signed: status {hasil.returncode}: {hasil.stderr}"):
        return periksa.akhir()
    periksa(sah(ca, exe_dist), "signed: the program does not verify")
    periksa(sah(ca, msi_dist), "signed: the MSI does not verify")
    periksa(not sah(ca, os.path.join(bangun, "pelanto-vuzoz.exe")), "the build's own program was signed in place")
    print(f"figure: MSI size: {os.path.getsize(os.path.join(bangun, nama_msi))} bytes unsigned, "
          f"{os.path.getsize(msi_dist)} bytes signed")

    isi = os.path.join(kerja, "isi")
    jalankan("msiextract", "-C", isi, msi_dist, check=True)
    dalam = {os.path.basename(j): j for j in glob.glob(os.path.join(isi, "**", "*.*"), recursive=True)
             if os.path.isfile(j)}
    periksa("pelanto-vuzoz.exe" in dalam and sidik(dalam["pelanto-vuzoz.exe"]) == sidik(exe_dist),
            f"the MSI does not carry the signed program: {sorted(dalam)}")
    periksa("WebView2Loader.dll" in dalam
            and sidik(dalam["WebView2Loader.dll"]) == sidik(os.path.join(bangun, "WebView2Loader.dll")),
            "the MSI's WebView2Loader.dll is not the maker's")
    lama, baru = kode_produk(os.path.join(bangun, nama_msi)), kode_produk(msi_dist)
    periksa(lama and baru and lama.group(1) != baru.group(1),
            f"the signed MSI has the build's product code {lama and lama.group(1)}")
    versi_msi = re.search(r"^ProductVersion\t(\S+)$", jalankan("msiinfo", "export", msi_dist, "Property").stdout, re.M)
    periksa(versi_msi and versi_msi.group(1) == versi, f"the signed MSI's version {versi_msi and versi_msi.group(1)}")

    # One byte changed: in the middle of the program's code, and in the MSI's string pool (the
    # refusal message), where every byte is signed content.
    with open(msi_dist, "rb") as f:
        teks_msi = f.read().find(b"memerlukan")
    periksa(teks_msi > 0, "no refusal message in the MSI")
    exe_berubah = salinan_berubah(exe_dist, os.path.getsize(exe_dist) // 2, os.path.join(kerja, "berubah.exe"))
    msi_berubah = salinan_berubah(msi_dist, max(teks_msi, 0), os.path.join(kerja, "berubah.msi"))
    periksa(not sah(ca, exe_berubah), "a program with one byte changed verifies")
    periksa(not sah(ca, msi_berubah), "an MSI with one byte changed verifies")
    return periksa.akhir()


if __name__ == "__main__":
    sys.exit(main())
