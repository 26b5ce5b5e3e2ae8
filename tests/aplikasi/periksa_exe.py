#!/usr/bin/env python3
"""Reads the built shell back from its bytes: PE32+ for x86-64, the GUI subsystem, imports of
Windows DLLs and WebView2Loader.dll only, the icon group 32512 (six 32-bit PNG images of 32,
16, 24, 48, 64 and 256 px, in that order), the version resource and the manifest's one
dependency; and WebView2Loader.dll beside it. Prints the program's size.

usage: periksa_exe.py EXE --nama NAME --versi X.Y.Z --pembuat NAME
"""

import argparse
import os
import struct
import sys
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

# What every Windows 10 installation carries; anything else (a MinGW runtime DLL, say) would
# have to ship beside the program.
DLL_WINDOWS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "gdi32.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "winspool.drv", "ws2_32.dll", "rpcrt4.dll", "secur32.dll", "userenv.dll",
    "version.dll", "ntdll.dll", "dwmapi.dll", "uxtheme.dll", "shcore.dll", "combase.dll",
    "iphlpapi.dll", "wtsapi32.dll", "setupapi.dll",
}


class PE:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.mesin, jumlah_bagian, _, _, _, ukuran_opsional, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        opsional = pe + 24
        self.magic = struct.unpack_from("<H", data, opsional)[0]
        if self.magic != 0x20B:
            raise ValueError("not PE32+")
        self.subsistem = struct.unpack_from("<H", data, opsional + 68)[0]
        jumlah_direktori = struct.unpack_from("<I", data, opsional + 108)[0]
        self.direktori = [struct.unpack_from("<II", data, opsional + 112 + 8 * i) for i in range(jumlah_direktori)]
        self.bagian = []
        awal = opsional + ukuran_opsional
        for i in range(jumlah_bagian):
            _, ukuran_maya, rva, ukuran_mentah, posisi_mentah = struct.unpack_from("<8sIIII", data, awal + 40 * i)
            self.bagian.append((rva, max(ukuran_maya, ukuran_mentah), posisi_mentah))

    def posisi(self, rva):
        for awal, ukuran, mentah in self.bagian:
            if awal <= rva < awal + ukuran:
                return mentah + rva - awal
        raise ValueError(f"RVA {rva:#x} outside every section")

    def teks_c(self, rva):
        p = self.posisi(rva)
        return self.data[p:self.data.index(b"\0", p)].decode("ascii")

    def impor(self):
        rva, _ = self.direktori[1]
        nama = []
        if rva == 0:
            return nama
        p = self.posisi(rva)
        while True:
            deskriptor = struct.unpack_from("<IIIII", self.data, p)
            if not any(deskriptor):
                return nama
            nama.append(self.teks_c(deskriptor[3]))
            p += 20

    def sumber(self):
        """{type: {name: [(language, bytes)]}} with integer types and names."""
        akar, _ = self.direktori[2] if len(self.direktori) > 2 else (0, 0)
        if akar == 0:
            return {}
        dasar = self.posisi(akar)

        def entri(posisi_tabel):
            bernama, ber_id = struct.unpack_from("<HH", self.data, posisi_tabel + 12)
            for i in range(bernama + ber_id):
                kunci, isi = struct.unpack_from("<II", self.data, posisi_tabel + 16 + 8 * i)
                yield kunci, isi

        hasil = {}
        for tipe, isi_tipe in entri(dasar):
            for nama, isi_nama in entri(dasar + (isi_tipe & 0x7FFFFFFF)):
                for bahasa, isi_bahasa in entri(dasar + (isi_nama & 0x7FFFFFFF)):
                    rva_data, ukuran = struct.unpack_from("<II", self.data, dasar + isi_bahasa)
                    p = self.posisi(rva_data)
                    hasil.setdefault(tipe, {}).setdefault(nama, []).append((bahasa, self.data[p:p + ukuran]))
        return hasil


def baca_versi(blok):
    """VS_VERSIONINFO: (fixed file version, fixed product version, strings, translations)."""

    def simpul(p):
        panjang, panjang_nilai, jenis = struct.unpack_from("<HHH", blok, p)
        q = p + 6
        akhir_kunci = q
        while blok[akhir_kunci:akhir_kunci + 2] != b"\0\0":
            akhir_kunci += 2
        kunci = blok[q:akhir_kunci].decode("utf-16-le")
        q = (akhir_kunci + 2 + 3) & ~3
        ukuran_nilai = panjang_nilai * 2 if jenis == 1 else panjang_nilai
        nilai = blok[q:q + ukuran_nilai]
        anak = []
        r = (q + ukuran_nilai + 3) & ~3
        while r < p + panjang:
            anak.append(simpul(r))
            r = (r + anak[-1]["panjang"] + 3) & ~3
        return {"kunci": kunci, "jenis": jenis, "nilai": nilai, "anak": anak, "panjang": panjang}

    akar = simpul(0)
    if akar["kunci"] != "VS_VERSION_INFO":
        raise ValueError("not a version resource")
    tetap = struct.unpack("<13I", akar["nilai"][:52])
    if tetap[0] != 0xFEEF04BD:
        raise ValueError("no VS_FIXEDFILEINFO signature")
    versi = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    teks, terjemahan = {}, []
    for a in akar["anak"]:
        if a["kunci"] == "StringFileInfo":
            for tabel in a["anak"]:
                teks[tabel["kunci"]] = {s["kunci"]: s["nilai"].decode("utf-16-le").rstrip("\0") for s in tabel["anak"]}
        elif a["kunci"] == "VarFileInfo":
            for v in a["anak"]:
                if v["kunci"] == "Translation":
                    terjemahan += [struct.unpack_from("<HH", v["nilai"], i) for i in range(0, len(v["nilai"]), 4)]
    return versi(tetap[2], tetap[3]), versi(tetap[4], tetap[5]), teks, terjemahan, tetap


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("--nama", required=True)
    ap.add_argument("--versi", required=True)
    ap.add_argument("--pembuat", required=True)
    arg = ap.parse_args()
    galat = []

    def periksa(kondisi, pesan):
        if not kondisi:
            galat.append(pesan)

    with open(arg.exe, "rb") as f:
        pe = PE(f.read())
    periksa(pe.mesin == 0x8664, f"machine {pe.mesin:#x}, not x86-64")
    periksa(pe.subsistem == 2, f"subsystem {pe.subsistem}, not Windows GUI (2)")

    impor = [n.lower() for n in pe.impor()]
    periksa("webview2loader.dll" in impor, f"WebView2Loader.dll not imported: {impor}")
    lain = [n for n in impor if n not in DLL_WINDOWS and n != "webview2loader.dll"]
    periksa(not lain, f"imports beyond Windows and WebView2Loader.dll: {lain}")

    sumber = pe.sumber()
    grup = sumber.get(RT_GROUP_ICON, {}).get(32512)
    periksa(grup is not None and len(grup) == 1, "no single icon group 32512")
    if grup:
        blok = grup[0][1]
        _, jenis, jumlah = struct.unpack_from("<HHH", blok, 0)
        periksa(jenis == 1, f"icon group type {jenis}")
        ukuran = []
        for i in range(jumlah):
            lebar, tinggi, _, _, _, bit, besar, id_ikon = struct.unpack_from("<BBBBHHIH", blok, 6 + 14 * i)
            lebar, tinggi = lebar or 256, tinggi or 256
            ukuran.append(lebar)
            periksa(lebar == tinggi, f"icon {id_ikon} is {lebar}x{tinggi}, not square")
            periksa(bit == 32, f"icon {id_ikon}: {bit} bits per pixel in the group")
            gambar = sumber.get(RT_ICON, {}).get(id_ikon)
            periksa(gambar is not None, f"icon {id_ikon} of the group is missing")
            if gambar:
                png = gambar[0][1]
                periksa(len(png) == besar, f"icon {id_ikon}: group says {besar} bytes, resource has {len(png)}")
                periksa(png[:8] == b"\x89PNG\r\n\x1a\n" and png[12:16] == b"IHDR", f"icon {id_ikon} is not stored as PNG")
                if png[:8] == b"\x89PNG\r\n\x1a\n":
                    w, h, kedalaman, warna = struct.unpack(">IIBB", png[16:26])
                    periksa((w, h) == (lebar, tinggi), f"icon {id_ikon}: PNG is {w}x{h}, group says {lebar}x{tinggi}")
                    periksa((kedalaman, warna) == (8, 6), f"icon {id_ikon}: PNG is not 8-bit RGBA (32-bit)")
        periksa(ukuran == [32, 16, 24, 48, 64, 256], f"icon sizes {ukuran}, not 32, 16, 24, 48, 64, 256")

    versi = sumber.get(RT_VERSION, {}).get(1)
    periksa(versi is not None and len(versi) == 1, "no single version resource 1")
    if versi:
        berkas, produk, teks, terjemahan, tetap = baca_versi(versi[0][1])
        harap = tuple(int(x) for x in arg.versi.split(".")) + (0,)
        periksa(berkas == harap, f"fixed file version {berkas}, not {harap}")
        periksa(produk == harap, f"fixed product version {produk}, not {harap}")
        periksa(tetap[8] == 0x40004 and tetap[9] == 1, "not a Windows NT application (FILEOS, FILETYPE)")
        periksa(list(teks) == ["000004b0"], f"string tables {list(teks)}, not one for 0/1200")
        periksa(terjemahan == [(0, 1200)], f"translations {terjemahan}, not [(0, 1200)]")
        harap_teks = {
            "CompanyName": arg.pembuat, "FileDescription": arg.nama, "FileVersion": arg.versi,
            "LegalCopyright": arg.pembuat, "ProductName": arg.nama, "ProductVersion": arg.versi,
        }
        for tabel in teks.values():
            periksa(tabel == harap_teks, f"version strings {tabel}, not {harap_teks}")

    manifest = sumber.get(RT_MANIFEST, {}).get(1)
    periksa(manifest is not None and len(manifest) == 1, "no single manifest 1")
    if manifest:
        ns = {"a": "urn:schemas-microsoft-com:asm.v1"}
        akar = ET.fromstring(manifest[0][1])
        identitas = akar.findall("a:dependency/a:dependentAssembly/a:assemblyIdentity", ns)
        periksa(len(identitas) == 1, f"{len(identitas)} dependencies, not one")
        if identitas:
            a = identitas[0].attrib
            harap = {"type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
                     "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*"}
            periksa(a == harap, f"dependency {a}, not {harap}")

    # WebView2Loader.dll ships beside the program, for the same machine.
    pemuat = os.path.join(os.path.dirname(os.path.abspath(arg.exe)), "WebView2Loader.dll")
    periksa(os.path.isfile(pemuat), "WebView2Loader.dll is not beside the program")
    if os.path.isfile(pemuat):
        with open(pemuat, "rb") as f:
            dll = PE(f.read())
        periksa(dll.mesin == 0x8664, "WebView2Loader.dll is not the x86-64 one")

    print(f"{os.path.basename(arg.exe)}: {os.path.getsize(arg.exe)} bytes; imports: {', '.join(sorted(impor))}")
    for g in galat:
        print("FAIL:", g)
    return 1 if galat else 0


if __name__ == "__main__":
    sys.exit(main())
