// Starts and drives the ESC/POS printer emulator (printer_tiruan.mjs) inside a network
// namespace made by the test.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const PROGRAM = fileURLToPath(new URL('./printer_tiruan.mjs', import.meta.url));

// What the shell asks a network printer for its status, as the emulator receives it: DLE EOT 1, 2
// and 4.
export const DLE_EOT_124 = Buffer.from([0x10, 0x04, 0x01, 0x10, 0x04, 0x02, 0x10, 0x04, 0x04]);
// The shell's message for each keadaan of status_printer.
export const PESAN = {
  siap: 'Printer siap mencetak.',
  kertas_hampir_habis: 'Kertas struk hampir habis, siapkan gulungan baru.',
  kertas_habis: 'Kertas struk habis, pasang gulungan baru.',
  tutup_terbuka: 'Tutup printer terbuka, tutup kembali dengan rapat.',
  offline: 'Printer mati atau tidak tersambung, periksa daya dan kabelnya.',
  galat: 'Printer mengalami galat, periksa printer lalu nyalakan ulang.',
  tidak_diketahui: 'Keadaan printer tidak diketahui, coba cetak struk uji.',
};
// The status the shell answers, as the page or the bridge sees it. The emulator's drawer starts
// closed, wired as the shell reads it by default: a printer that answered DLE EOT 1 shows it
// closed; pass `laci` where DLE EOT 1 went unanswered or the drawer is otherwise.
export const status = (siap, keadaan, sumber, laci = sumber === 'printer' ? 'tertutup' : 'tidak_diketahui') => (
  { siap, keadaan, pesan: PESAN[keadaan], sumber, antrean: null, laci });
// The emulator's states that the shell reads from the printer's own answer, each with the status
// it answers for it.
export const KEADAAN_DIBACA = [
  ['siap', status(true, 'siap', 'printer')],
  ['hampir_habis', status(true, 'kertas_hampir_habis', 'printer')],
  ['kertas_habis', status(false, 'kertas_habis', 'printer')],
  ['tutup_terbuka', status(false, 'tutup_terbuka', 'printer')],
  ['offline', status(false, 'offline', 'printer')],
  ['galat', status(false, 'galat', 'printer')],
];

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
  // While on, a connection that comes while another is served is reset instead of waiting.
  tolakKedua(ya) { return this.#minta({ tolakKedua: ya }); }
  // How later connections are read: { bps } bytes a second, { henti } bytes and no more, or {}
  // as fast as they come.
  baca(cara) { return this.#minta({ baca: cara }); }

  // Each reply to DLE EOT n goes out ms[n-1] after its request; [0, 0, 0, 0] answers at once.
  tunda(ms) { return this.#minta({ tunda: ms }); }
  // The level of pin 3 while the drawer is open: 'tinggi' or 'rendah' (the start).
  laci(terbukaSaat) { return this.#minta({ laci: terbukaSaat }); }
  // Pushes the drawer shut; resolves with when it happened (ms as in tiba()).
  async tutupLaci() { return (await this.#minta({ tutupLaci: true })).saat; }
  // { terbuka, tendangan }: the drawer now, and the kicks it has had.
  bacaLaci() { return this.#minta({ bacaLaci: true }); }

  // The bytes of every connection that has closed, in the order they closed.
  async kiriman() {
    return (await this.#minta({ kiriman: true })).kiriman.map((b) => Buffer.from(b, 'base64'));
  }

  // The bytes of every closed connection once there are `jumlah` of them (a connection is
  // recorded when it closes, a delivery's may still be on its way), or as they are after
  // `putaran` looks 50 ms apart.
  async tungguKiriman(jumlah, putaran = 200) {
    let kiriman = await this.kiriman();
    for (let i = 0; i < putaran && kiriman.length < jumlah; i++) {
      await new Promise((r) => setTimeout(r, 50));
      kiriman = await this.kiriman();
    }
    return kiriman;
  }

  // The bytes each connection taken up so far has read, the one being served included.
  async diambil() {
    return (await this.#minta({ diambil: true })).diambil;
  }

  // When the first byte of each closed connection arrived (ms on the machine's shared time
  // line, performance.timeOrigin + performance.now()), null for one that sent nothing.
  // How each closed connection ended: "tutup" (the client's orderly close), "reset", "lain".
  async akhir() {
    return (await this.#minta({ akhir: true })).akhir;
  }

  async tiba() {
    return (await this.#minta({ tiba: true })).tiba;
  }

  async tutup() {
    this.proses.stdin.end();
    const batas = setTimeout(() => this.proses.kill(), 10_000);
    await this.selesai;
    clearTimeout(batas);
  }
}
