#!/usr/bin/env python3
"""An X server and a Wine virtual desktop of the test's own, for Windows programs under test
that open windows: Xvfb on a free display number, and a virtual desktop larger than the main
window at any DPI the tests use, so that nothing clamps a window to a small screen (Xvfb's
RandR output reads as disconnected to Wine, which then assumes 1024 x 768).

Every desktop has a name no other desktop of the prefix had before, and is ready before
anything starts in it: its owner (Wine's explorer) starts jaga_layar.exe (PELANTO_JAGA_LAYAR)
once it has made the desktop, and that helper reports back over loopback. A program started
in a desktop that is still being made, or in one of the same name whose owner is still ending
on an X server that is gone, fails to make its first window (Wine: "no driver could be
loaded", or BadWindow on X_CreateWindow). The helper keeps the desktop in use until the
desktop is closed, so Wine does not close it between the programs a test starts; closing
ends the owner, waits for it, and only then stops the X server.

As a program it runs a GoogleTest executable in that desktop:
    dengan_layar.py WINE_RUN PREFIX PROGRAM [ARGUMENTS...]
A program started in a Wine virtual desktop hands no exit status back, so the verdict is the
GoogleTest summary: a "[  PASSED  ]" line and no "[  FAILED  ]" one.

Or it holds a desktop for a test written in another language:
    dengan_layar.py --layar WxH WINE_RUN PREFIX
prints one JSON line {"display": ":N", "desktop": [explorer arguments]} once the desktop is
ready, and closes it when its standard input ends.
"""

import json
import os
import signal
import socket
import subprocess
import sys
import uuid


class Layar:
    # Up to this long for the desktop to be made (a fresh prefix on a loaded machine is slow),
    # and for its owner to end once closed.
    BATAS_SIAP = 240
    BATAS_AKHIR = 60

    def __init__(self, wine_run, prefix, ukuran="2400x1600"):
        self.wine_run, self.prefix, self.ukuran = wine_run, prefix, ukuran
        self.jaga = os.environ.get("PELANTO_JAGA_LAYAR")
        if not self.jaga:
            raise RuntimeError("PELANTO_JAGA_LAYAR is not set: CTest sets it to jaga_layar.exe")
        self.nama = f"pelanto-{uuid.uuid4().hex[:12]}"
        self.desktop = [wine_run, prefix, "explorer", f"/desktop={self.nama},{ukuran}"]
        self.xvfb = self.pemilik = self.sambungan = None

    def __enter__(self):
        try:
            self._buka()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _buka(self):
        baca, tulis = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(tulis), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(tulis,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(tulis)
        with os.fdopen(baca) as f:
            nomor = f.readline().strip()
        if not nomor:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + nomor)
        with socket.create_server(("127.0.0.1", 0)) as server:
            server.settimeout(1)
            # The owner holds no pipe of ours: whatever it starts would inherit it.
            self.pemilik = subprocess.Popen([*self.desktop, self.jaga, str(server.getsockname()[1])], env=self.env,
                                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
            for _ in range(self.BATAS_SIAP):
                try:
                    self.sambungan, _ = server.accept()
                    break
                except socket.timeout:
                    if self.pemilik.poll() is not None:
                        raise RuntimeError(f"desktop {self.nama}: its owner ended ({self.pemilik.returncode}) "
                                           "before the desktop was ready")
            else:
                raise RuntimeError(f"desktop {self.nama} not ready within {self.BATAS_SIAP} s")
        self.sambungan.settimeout(30)
        laporan = json.loads(self.sambungan.makefile("r").readline())
        lebar, tinggi = (int(x) for x in self.ukuran.split("x"))
        if (laporan["lebar"], laporan["tinggi"]) != (lebar, tinggi) or laporan["pemilik"] == laporan["sendiri"]:
            raise RuntimeError(f"desktop {self.nama} is not the one asked for ({self.ukuran}): {laporan}")

    def jalankan(self, *argumen, timeout=300):
        """Runs a program in the desktop; its stdout and stderr come back, its status does not."""
        return subprocess.run([*self.desktop, *argumen], env=self.env, capture_output=True, text=True,
                              timeout=timeout)

    def wine(self, *argumen, **kw):
        return subprocess.run([self.wine_run, self.prefix, *argumen], env=self.env, capture_output=True,
                              text=True, **kw)

    def __exit__(self, *_):
        # The helper, let go, closes the desktop, which ends its owner; the X server goes last.
        if self.sambungan:
            self.sambungan.close()
        if self.pemilik:
            try:
                self.pemilik.wait(timeout=self.BATAS_AKHIR)
            except subprocess.TimeoutExpired:
                print(f"dengan_layar: the owner of desktop {self.nama} did not end within {self.BATAS_AKHIR} s; "
                      "ended", file=sys.stderr)
                self.pemilik.kill()
                self.pemilik.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait(timeout=30)


def tahan_layar(ukuran, wine_run, prefix):
    """Holds a desktop for another process: its JSON line, then closed at the end of stdin."""
    with Layar(wine_run, prefix, ukuran) as layar:
        print(json.dumps({"display": layar.env["DISPLAY"], "desktop": layar.desktop}), flush=True)
        sys.stdin.read()
    return 0


def main():
    # Ended by a signal (a time-out): the desktop is closed as at any other end.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    if sys.argv[1] == "--layar":
        return tahan_layar(*sys.argv[2:5])
    wine_run, prefix, *program = sys.argv[1:]
    with Layar(wine_run, prefix) as layar:
        hasil = layar.jalankan(*program)
    sys.stdout.write(hasil.stdout)
    sys.stderr.write(hasil.stderr)
    lulus = "[  PASSED  ]" in hasil.stdout and "[  FAILED  ]" not in hasil.stdout
    return 0 if lulus else 1


if __name__ == "__main__":
    sys.exit(main())
