// Starts and drives the ESC/POS printer emulator (printer_tiruan.mjs) inside a network
// namespace made by the test.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const PROGRAM = fileURLToPath(new URL('./printer_tiruan.mjs', import.meta.url));

export class PrinterTiruan {
  // `di`: turns an argv into one that runs inside the namespace (RuangJaringan.di).
  constructor(di, alamat, port) {
    const argv = di([process.execPath, PROGRAM, alamat, ...port.map(String)]);
    this.proses = spawn(argv[0], argv.slice(1), { stdio: ['pipe', 'pipe', 'inherit'] });
    this.jawaban = [];
    this.menunggu = [];
    createInterface({ input: this.proses.stdout }).on('line', (baris) => {
      const data = JSON.parse(baris);
      const tunggu = this.menunggu.shift();
      if (tunggu) tunggu(data); else this.jawaban.push(data);
    });
    this.selesai = new Promise((terima) => this.proses.once('exit', terima));
  }

  #berikut() {
    if (this.jawaban.length) return Promise.resolve(this.jawaban.shift());
    return new Promise((terima, tolak) => {
      this.menunggu.push(terima);
      this.selesai.then((kode) => tolak(new Error(`the printer emulator exited (${kode})`)));
    });
  }

  // Resolves once it listens.
  async siap() {
    const data = await this.#berikut();
    if (!data.siap) throw new Error(`printer emulator: ${JSON.stringify(data)}`);
  }

  async #minta(objek) {
    this.proses.stdin.write(JSON.stringify(objek) + '\n');
    const data = await this.#berikut();
    if (data.galat) throw new Error(`printer emulator: ${data.galat}`);
    return data;
  }

  atur(keadaan) { return this.#minta({ keadaan }); }
  sibuk(ya) { return this.#minta({ sibuk: ya }); }

  // The bytes of every connection that has closed, in the order they closed.
  async kiriman() {
    return (await this.#minta({ kiriman: true })).kiriman.map((b) => Buffer.from(b, 'base64'));
  }

  async tutup() {
    this.proses.stdin.end();
    const batas = setTimeout(() => this.proses.kill(), 10_000);
    await this.selesai;
    clearTimeout(batas);
  }
}
