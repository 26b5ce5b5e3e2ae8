// A COM port of the test's Wine prefix with the printer emulator behind it: the emulator's
// TCP face on a loopback port, and port_serial_tiruan.py giving it a serial face as a
// pseudo-terminal linked as dosdevices/comN.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { PrinterTiruan } from './kendali_printer_tiruan.mjs';

const RELAI = fileURLToPath(new URL('./port_serial_tiruan.py', import.meta.url));

// The Wine prefix of the headless host's argv (scripts/wine-run PREFIX program).
export function prefixWine(argv) {
  if (argv.length < 3 || !argv[0].endsWith('wine-run')) throw new Error(`not a wine-run argv: ${JSON.stringify(argv)}`);
  return argv[1];
}

async function portBebas() {
  const srv = createServer();
  await new Promise((terima) => srv.listen(0, '127.0.0.1', terima));
  const { port } = srv.address();
  await new Promise((terima) => srv.close(terima));
  return port;
}

export class PortComTiruan {
  // `nomor`: the N of COMN, one no other test of the prefix uses. `garis`: the port carries
  // bytes no faster than the speed the program set on it (port_serial_tiruan.py --garis).
  static async mulai(prefix, nomor, { garis = false } = {}) {
    const p = new PortComTiruan();
    const tcp = await portBebas();
    p.printer = new PrinterTiruan((argv) => argv, '127.0.0.1', [tcp]);
    await p.printer.siap();
    p.tautan = path.join(prefix, 'dosdevices', `com${nomor}`);
    p.relai = spawn('python3', [RELAI, p.tautan, String(tcp), ...(garis ? ['--garis'] : [])],
      { stdio: ['pipe', 'pipe', 'inherit'] });
    p.selesai = new Promise((terima) => p.relai.once('exit', terima));
    p.dipakai = 0;
    p.luang = 0;
    p.pengamat = new Set();
    await new Promise((terima, tolak) => {
      createInterface({ input: p.relai.stdout }).on('line', (baris) => {
        if (baris === 'siap') return terima();
        if (baris === 'dipakai') p.dipakai++;
        else if (baris === 'luang') p.luang++;
        else return tolak(new Error(baris));
        for (const f of p.pengamat) f();
      });
      p.selesai.then((kode) => tolak(new Error(`the serial relay exited (${kode})`)));
    });
    return p;
  }

  // Resolves once more than `jumlah` uses of the port have carried a byte.
  tungguDipakai(jumlah) {
    return this.#tunggu(() => this.dipakai > jumlah, 20_000);
  }

  // Resolves once every use of the port that carried a byte has been passed on whole and
  // closed: a use opened after it is told apart from the ones before (the relay sees a port's
  // close only while it is not passing an earlier use on, so uses in quick succession may
  // show as one).
  tungguLuang(batasMs = 20_000) {
    return this.#tunggu(() => this.luang === this.dipakai, batasMs);
  }

  // Fails after `batasMs` rather than leaving the test runner to its own bound.
  #tunggu(sudah, batasMs) {
    return new Promise((terima, tolak) => {
      const periksa = () => {
        if (sudah()) {
          this.pengamat.delete(periksa);
          clearTimeout(batas);
          terima();
        }
      };
      const batas = setTimeout(() => {
        this.pengamat.delete(periksa);
        tolak(new Error(`the port's uses did not come: ${this.dipakai} carried a byte, ${this.luang} were passed on`));
      }, batasMs);
      this.pengamat.add(periksa);
      periksa();
    });
  }

  async tutup() {
    this.relai.stdin.end();
    const batas = setTimeout(() => this.relai.kill(), 10_000);
    await this.selesai;
    clearTimeout(batas);
    await this.printer.tutup();
  }
}
