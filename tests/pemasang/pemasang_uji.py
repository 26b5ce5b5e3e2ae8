"""What the installer tests share: a fresh Wine prefix of the test's own with its wineserver
running persistently, msiexec, the registry as reg.exe reads it, where the installer puts
things for the prefix's user, and the headless host for the secure store."""

import hashlib
import json
import os
import re
import shutil
import subprocess
import time

NAMA_PRODUK = "Pelanto Vuzoz"
PEMBUAT = "PT Pelanto Vuzoz Indonesia"
KLIEN_WEBVIEW2 = r"Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
KUNCI_PV_MESIN = "HKLM\\SOFTWARE\\WOW6432Node\\" + KLIEN_WEBVIEW2
KUNCI_PV_PENGGUNA = "HKCU\\Software\\" + KLIEN_WEBVIEW2
# Wine writes the uninstall entry of a per-user package here; Windows keeps it per user.
KUNCI_UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
KUNCI_PRODUK = "HKCU\\Software\\" + NAMA_PRODUK
KUNCI_PRODUK_MSI = r"HKCU\Software\Microsoft\Installer\Products"
# The user's Run key, where start at sign-in (MULAI_OTOMATIS=1) puts its value.
KUNCI_RUN = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
ID_APLIKASI = "id.pelanto.vuzoz"
# Wine cuts exit codes to 8 bits: ERROR_INSTALL_FAILURE (1603) shows as 67.
GAGAL_PASANG = 1603 & 0xFF

_NILAI_REG = re.compile(r"^    (.+?)    (REG_[A-Z_]+)(?:    (.*))?$")


def jalur_windows(jalur_unix):
    return "Z:" + os.path.abspath(jalur_unix).replace("/", "\\")


def sidik(jalur):
    with open(jalur, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def sidik_folder(folder, kecuali=()):
    """Every file under the folder with its content's hash, by relative path; the top-level
    folders named in `kecuali` are left out."""
    hasil = {}
    for akar, anak, berkas in os.walk(folder):
        if akar == folder:
            anak[:] = [a for a in anak if a not in kecuali]
        for b in berkas:
            jalur = os.path.join(akar, b)
            hasil[os.path.relpath(jalur, folder)] = sidik(jalur)
    return hasil


class Prefiks:
    """A Wine prefix made afresh for one test, in `folder`, removed again when a run starts
    (what a failed run left stays there for reading)."""

    def __init__(self, wine_run, folder):
        self.wine_run = wine_run
        self.folder = os.path.abspath(folder)
        self.env = dict(os.environ, WINEPREFIX=self.folder, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("DISPLAY", None)

    def _server(self, *argumen):
        subprocess.run(["/usr/lib/wine/wineserver64", *argumen], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def __enter__(self):
        self._server("-k")
        self._server("-w")
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        # Started persistently, or every Wine call pays for a server start; nothing of the
        # server may hold the test's output open.
        self._server("-p")
        mulai = time.monotonic()
        subprocess.run(["/usr/lib/wine/wine64", "wineboot", "-i"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        print(f"fresh prefix in {time.monotonic() - mulai:.1f} s: {self.folder}")
        self.local_appdata_win = self.wine("cmd", "/c", "echo %LOCALAPPDATA%").stdout.strip()
        self.appdata_win = self.wine("cmd", "/c", "echo %APPDATA%").stdout.strip()
        self.local_appdata = self.unix(self.local_appdata_win)
        self.folder_programs = os.path.join(self.local_appdata, "Programs")
        self.folder_pasang_win = self.local_appdata_win + "\\Programs\\" + NAMA_PRODUK
        self.folder_pasang = os.path.join(self.local_appdata, "Programs", NAMA_PRODUK)
        self.pintasan_win = self.appdata_win + "\\Microsoft\\Windows\\Start Menu\\Programs\\" + NAMA_PRODUK + ".lnk"
        self.pintasan = self.unix(self.pintasan_win)
        self.folder_data = os.path.join(self.local_appdata, ID_APLIKASI)
        return self

    def __exit__(self, *_):
        self._server("-k")

    def wine(self, *argumen, **kw):
        kw.setdefault("timeout", 300)
        return subprocess.run([self.wine_run, self.folder, *argumen], env=self.env, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, **kw)

    def unix(self, jalur_win):
        return self.wine("winepath", "-u", jalur_win).stdout.strip()

    def msiexec(self, *argumen):
        """msiexec's exit status (cut to 8 bits by Wine) and the seconds it took."""
        mulai = time.monotonic()
        hasil = self.wine("msiexec", *argumen, timeout=600)
        return hasil.returncode, time.monotonic() - mulai

    def pasang(self, msi, *properti):
        return self.msiexec("/i", jalur_windows(msi), "/qn", *properti)

    def copot(self, msi):
        return self.msiexec("/x", jalur_windows(msi), "/qn")

    def reg_nilai(self, kunci):
        """The key's values by name ((type, text) each), or None when the key is missing."""
        hasil = self.wine("reg", "query", kunci)
        if hasil.returncode != 0:
            return None
        nilai = {}
        for baris in hasil.stdout.splitlines():
            if baris.startswith("HKEY_"):
                continue
            cocok = _NILAI_REG.match(baris)
            if cocok:
                nilai[cocok.group(1)] = (cocok.group(2), cocok.group(3) or "")
        return nilai

    def reg_subkunci(self, kunci):
        hasil = self.wine("reg", "query", kunci)
        awalan = kunci.split("\\", 1)[1].lower() + "\\"
        return [b.split("\\", 1)[1][len(awalan):] for b in hasil.stdout.splitlines()
                if b.startswith("HKEY_") and b.split("\\", 1)[1].lower().startswith(awalan)]

    def reg_tulis(self, kunci, nama, teks):
        self.wine("reg", "add", kunci, "/v", nama, "/t", "REG_SZ", "/d", teks, "/f", check=True)

    def reg_hapus(self, kunci):
        self.wine("reg", "delete", kunci, "/f")

    def mulai_otomatis(self):
        """What the user's Run key and the product's key hold for start at sign-in: (the Run
        value's text or None, the remembered choice or None)."""
        run = (self.reg_nilai(KUNCI_RUN) or {}).get(NAMA_PRODUK)
        ingat = (self.reg_nilai(KUNCI_PRODUK) or {}).get("MulaiOtomatis")
        return (run[1] if run else None, ingat[1] if ingat else None)

    def entri_uninstall(self):
        """The uninstall entries that carry the product's name, by product code."""
        entri = {}
        for sub in self.reg_subkunci(KUNCI_UNINSTALL):
            nilai = self.reg_nilai(KUNCI_UNINSTALL + "\\" + sub) or {}
            if nilai.get("DisplayName", ("", ""))[1] == NAMA_PRODUK:
                entri[sub] = {k: v[1] for k, v in nilai.items()}
        return entri

    def periksa_pasang(self, program, *argumen):
        hasil = self.wine(program, *argumen)
        baris = [b for b in hasil.stdout.splitlines() if b.startswith("{")]
        return json.loads(baris[-1]) if baris else {"galat": f"no report: {hasil.stdout!r} {hasil.stderr[-500:]!r}"}

    def isi_profil_web(self):
        """Leaves what a cashier's session leaves in the data folder besides stored values: a file
        of the web view's profile."""
        folder = os.path.join(self.folder_data, "EBWebView", "Default")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "Preferences"), "w") as f:
            f.write('{"uji": true}')

    def headless(self, program, perintah, argumen):
        """One command through the headless host, which uses the program's own store code
        (real DPAPI, the prefix's local application data folder); its answer."""
        proses = subprocess.Popen([self.wine_run, self.folder, program], env=self.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, encoding="utf-8")
        try:
            kunci = json.loads(proses.stdout.readline())["kunci_jembatan"]
            permintaan = {"id": 1, "perintah": perintah, "argumen": argumen, "kunci_jembatan": kunci,
                          "jendela": "utama", "url": "https://app.pelanto.id/"}
            proses.stdin.write(json.dumps(permintaan, ensure_ascii=False) + "\n")
            proses.stdin.close()
            jawaban = json.loads(proses.stdout.readline())
            proses.wait(timeout=120)
            return jawaban
        finally:
            if proses.poll() is None:
                proses.kill()
                proses.wait()


class Pemeriksa:
    """Collects failed checks so that one run reports all of them."""

    def __init__(self):
        self.galat = []

    def __call__(self, kondisi, pesan):
        if not kondisi:
            self.galat.append(pesan)
            print("FAIL:", pesan)
        return kondisi

    def akhir(self):
        print(f"{len(self.galat)} failed check(s)" if self.galat else "all checks passed")
        return 1 if self.galat else 0
