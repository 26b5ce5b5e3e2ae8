#!/usr/bin/env python3
"""An X server and a Wine virtual desktop of the test's own, for Windows programs under test
that open windows: Xvfb on a free display number, and a virtual desktop larger than the main
window at any DPI the tests use, so that nothing clamps a window to a small screen (Xvfb's
RandR output reads as disconnected to Wine, which then assumes 1024 x 768).

As a program it runs a GoogleTest executable in that desktop:
    dengan_layar.py WINE_RUN PREFIX PROGRAM [ARGUMENTS...]
A program started in a Wine virtual desktop hands no exit status back, so the verdict is the
GoogleTest summary: a "[  PASSED  ]" line and no "[  FAILED  ]" one.
"""

import os
import subprocess
import sys


class Layar:
    def __init__(self, wine_run, prefix, ukuran="2400x1600"):
        self.wine_run, self.prefix = wine_run, prefix
        self.desktop = [wine_run, prefix, "explorer", f"/desktop=pelanto-uji,{ukuran}"]
        self.xvfb = self.pemilik = None

    def __enter__(self):
        baca, tulis = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(tulis), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(tulis,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(tulis)
        with os.fdopen(baca) as f:
            nomor = f.readline().strip()
        if not nomor:
            self.xvfb.kill()
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + nomor)
        # The desktop's owner starts first, holding no pipe of ours: Wine's first GUI process
        # pays a one-off wait, and an owner that inherited our pipes would keep them open.
        self.pemilik = subprocess.Popen(self.desktop, env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def jalankan(self, *argumen, timeout=300):
        """Runs a program in the desktop; its stdout and stderr come back, its status does not."""
        return subprocess.run([*self.desktop, *argumen], env=self.env, capture_output=True, text=True,
                              timeout=timeout)

    def wine(self, *argumen, **kw):
        return subprocess.run([self.wine_run, self.prefix, *argumen], env=self.env, capture_output=True,
                              text=True, **kw)

    def __exit__(self, *_):
        # Without its X server the desktop's owner ends too.
        self.xvfb.terminate()
        self.xvfb.wait(timeout=30)
        try:
            self.pemilik.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.pemilik.kill()
            self.pemilik.wait()


def main():
    wine_run, prefix, *program = sys.argv[1:]
    with Layar(wine_run, prefix) as layar:
        hasil = layar.jalankan(*program)
    sys.stdout.write(hasil.stdout)
    sys.stderr.write(hasil.stderr)
    lulus = "[  PASSED  ]" in hasil.stdout and "[  FAILED  ]" not in hasil.stdout
    return 0 if lulus else 1


if __name__ == "__main__":
    sys.exit(main())
