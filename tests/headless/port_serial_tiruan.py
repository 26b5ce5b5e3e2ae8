#!/usr/bin/env python3
# The serial face of the printer emulator: a Unix pseudo-terminal whose slave a Wine prefix
# sees as a COM port (a `comN` link in its dosdevices), relayed to the emulator's TCP face
# (printer_tiruan.mjs) so that one printer, with every state it has there, answers both.
#   port_serial_tiruan.py LINK TCP_PORT [--garis]
# Each opening of the COM port is one TCP connection: it is made when the first byte comes
# and closed once the port is closed (the slave's last descriptor gone) and what it carried
# was passed on, so what the port carried shows as one delivery of the emulator, and a reply
# that comes after the port closed goes nowhere, as on Windows. The relay reads the master
# only while the emulator takes the bytes: a printer that stops reading fills the pty and
# holds the writer.
# A port that told its program every byte was sent has put them on the line, and the printer
# gets them though the port is closed at once. The pty is such a port: Wine tells a program
# the port holds nothing to send (Linux counts no output queue for a pty) while the bytes
# still sit in it, so what is in the pty or already read from it when the port closes is
# passed on too; only a printer that takes none of it for BATAS_MACET_TUTUP loses it.
# With --garis the port has a line: the relay takes bytes from it no faster than the speed the
# program set on the port carries them (a tenth of the baud rate a second), as a UART shifts
# them out; without it, as fast as they come (the tests' default, where speed is not the point).
# Prints "siap" once the link exists, "dipakai" each time a use of the port carries its
# first byte, and "luang" each time such a use has been passed on whole; ends (removing the
# link) when stdin ends.
import errno
import os
import pty
import select
import socket
import sys
import termios
import time
import tty

tautan, port_tcp = sys.argv[1], int(sys.argv[2])
bergaris = "--garis" in sys.argv[3:]
induk, anak = pty.openpty()
# Raw both ways: no echo, no line editing, no newline translation, 8-bit bytes.
tty.setraw(anak, termios.TCSANOW)
nama_anak = os.ttyname(anak)
os.close(anak)
try:
    os.unlink(tautan)
except FileNotFoundError:
    pass
os.symlink(nama_anak, tautan)
print("siap", flush=True)

sambungan = None


def tutup_sambungan():
    global sambungan
    if sambungan is not None:
        try:
            sambungan.setblocking(True)
            sambungan.shutdown(socket.SHUT_WR)
            # The emulator records a delivery once it sees the close; wait for its side.
            sambungan.settimeout(2)
            while sambungan.recv(4096):
                pass
        except OSError:
            pass
        sambungan.close()
        sambungan = None
        print("luang", flush=True)


tertunda = b""  # bytes read from the port that the emulator has not taken yet
sisa_port = b""  # what the closed port still held, shifted out onto the line after its close
garis_bebas = 0.0  # with --garis: when the line has shifted out what was taken from the port
laju = 11520.0  # with --garis: the line's bytes a second during the current use
menutup = None  # since when the closed port's last bytes made no headway, while they are passed on
BATAS_MACET_TUTUP = 2.0


def bita_sedetik():
    """The bytes a second the line carries at the speed the program set on the port."""
    kecepatan = termios.tcgetattr(induk)[5]
    for baud in (1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200):
        if kecepatan == getattr(termios, f"B{baud}"):
            return baud / 10
    return 11520.0


def port_tertutup():
    """Called once no slave descriptor is left: the port's use has ended. What the port wrote
    and the relay has not read yet joins what waits for the emulator."""
    global tertunda, sisa_port, menutup
    os.set_blocking(induk, False)
    try:
        while True:
            data = os.read(induk, 4096)
            if not data:
                break
            sisa_port += data
    except OSError:
        pass
    os.set_blocking(induk, True)
    if sambungan is None:
        tertunda = sisa_port = b""
        return
    menutup = time.monotonic()


try:
    while True:
        pengamat = select.poll()
        pengamat.register(sys.stdin, select.POLLIN)
        # While bytes wait for the emulator the master is not read (the pty fills and holds
        # the writer), but its hang-up still shows; while a closed use is passed on, the next
        # use's bytes wait in the pty.
        tunda_garis = max(0.0, garis_bebas - time.monotonic()) if bergaris else 0.0
        if menutup is None:
            pengamat.register(induk, 0 if tertunda or tunda_garis > 0 else select.POLLIN)
        if sambungan is not None:
            pengamat.register(sambungan, select.POLLIN | (select.POLLOUT if tertunda else 0))
        peristiwa = dict(pengamat.poll(max(1, min(50, int(tunda_garis * 1000))) if tunda_garis > 0 else 50))
        if peristiwa.get(sys.stdin.fileno(), 0) & (select.POLLIN | select.POLLHUP) and not sys.stdin.readline():
            break
        if sambungan is not None:
            ev = peristiwa.get(sambungan.fileno(), 0)
            if ev & select.POLLIN:
                try:
                    data = sambungan.recv(4096)
                except OSError:
                    data = b""
                # A reply to a port that is closed goes nowhere.
                if data and menutup is None:
                    os.write(induk, data)
            if ev & select.POLLOUT and tertunda:
                try:
                    terkirim = sambungan.send(tertunda)
                    tertunda = tertunda[terkirim:]
                    if terkirim and menutup is not None:
                        menutup = time.monotonic()
                except BlockingIOError:
                    pass
        if menutup is not None:
            if sisa_port and not tertunda and not (bergaris and garis_bebas > time.monotonic()):
                potong = len(sisa_port)
                if bergaris:
                    kini = time.monotonic()
                    if garis_bebas < kini - 0.1:
                        garis_bebas = kini
                    potong = max(1, int((kini - garis_bebas) * laju + laju / 100))
                tertunda, sisa_port = sisa_port[:potong], sisa_port[potong:]
                if bergaris:
                    garis_bebas += len(tertunda) / laju
            if (tertunda or sisa_port) and time.monotonic() - menutup < BATAS_MACET_TUTUP:
                continue
            tertunda = sisa_port = b""
            menutup = None
            tutup_sambungan()
            continue
        ev = peristiwa.get(induk, 0)
        if tertunda or (bergaris and garis_bebas > time.monotonic()):
            if ev & select.POLLHUP:
                port_tertutup()
            continue
        if ev & (select.POLLIN | select.POLLHUP):
            try:
                if bergaris:
                    # What the line has shifted out since it was last free, and 10 ms more;
                    # a line idle for a while starts afresh.
                    if sambungan is None:
                        laju = bita_sedetik()
                    kini = time.monotonic()
                    if garis_bebas < kini - 0.1:
                        garis_bebas = kini
                    data = os.read(induk, max(1, int((kini - garis_bebas) * laju + laju / 100)))
                    garis_bebas += len(data) / laju
                else:
                    data = os.read(induk, 4096)
            except OSError as e:
                if e.errno != errno.EIO:
                    raise
                # No slave open: the port was closed (or is not open yet).
                port_tertutup()
                time.sleep(0.01)
                continue
            if sambungan is None:
                sambungan = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                # A printer's buffer is a few KiB: a printer that stops reading holds the
                # port soon, not after the loopback's megabytes.
                sambungan.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 4096)
                sambungan.connect(("127.0.0.1", port_tcp))
                sambungan.setblocking(False)
                print("dipakai", flush=True)
            tertunda = data
finally:
    tutup_sambungan()
    try:
        os.unlink(tautan)
    except FileNotFoundError:
        pass
