// Drives tuan_rumah_tiruan.exe (the stand-in's test host) under Wine: one command a line, each
// answered by a line with its number; events of the web views are kept in order.
//
// PELANTO_TIRUAN holds {"wine_run", "prefix", "tuan_rumah"} as JSON; CTest sets it.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';

export function berkas() {
  const nilai = process.env.PELANTO_TIRUAN;
  if (!nilai) throw new Error('PELANTO_TIRUAN is not set: run these tests through CTest (windows preset)');
  return JSON.parse(nilai);
}

export class TuanRumah {
  // `env`: the stand-in's switches (TIRUAN_WEBVIEW2_*), beside TIRUAN_WEBVIEW2_CDP.
  static async mulai(alamatCdp, env = {}) {
    const b = berkas();
    const proses = spawn(b.wine_run, [b.prefix, b.tuan_rumah], {
      env: { ...process.env, TIRUAN_WEBVIEW2_CDP: alamatCdp, TIRUAN_WEBVIEW2_LAPOR: '1', ...env },
      stdio: ['pipe', 'pipe', 'pipe'],
    });
    const t = new TuanRumah(proses);
    await t.#siap;
    return t;
  }

  #siap;
  constructor(proses) {
    this.proses = proses;
    this.no = 0;
    this.menunggu = new Map();
    this.acara = [];
    this.pengamat = new Set();
    this.stderr = '';
    proses.stderr.on('data', (d) => { this.stderr += d; });
    this.#siap = new Promise((terima, tolak) => {
      proses.once('exit', (kode) => tolak(new Error(`the host ended (${kode}): ${this.stderr}`)));
      createInterface({ input: proses.stdout }).on('line', (baris) => {
        let j;
        try { j = JSON.parse(baris); } catch { return; }
        if (j.siap) return terima();
        if (j.acara) {
          this.acara.push(j);
          for (const f of [...this.pengamat]) f();
          return;
        }
        const t = this.menunggu.get(j.no);
        this.menunggu.delete(j.no);
        if (t) t(j);
      });
    });
    this.selesai = new Promise((terima) => proses.once('exit', terima));
  }

  // Sends a command; resolves with its answer.
  kirim(perintah, isi = {}) {
    const no = ++this.no;
    const jawaban = new Promise((terima, tolak) => {
      this.menunggu.set(no, terima);
      this.selesai.then(() => tolak(new Error(`the host ended before answering ${perintah}: ${this.stderr}`)));
    });
    this.proses.stdin.write(`${JSON.stringify({ no, perintah, ...isi })}\n`);
    return jawaban;
  }

  // Resolves with the first event (in order, from `sejak`) that `cocok` accepts.
  tunggu(cocok, sejak = 0) {
    return new Promise((terima, tolak) => {
      const lihat = () => {
        const a = this.acara.slice(sejak).find(cocok);
        if (!a) return false;
        this.pengamat.delete(lihat);
        terima(a);
        return true;
      };
      if (lihat()) return;
      this.pengamat.add(lihat);
      this.selesai.then(() => tolak(new Error(`the host ended: ${this.stderr}`)));
    });
  }

  // Asks the host to end and waits for it; a host still there after 60 s is ended by force and
  // said on stderr with what it wrote, so a teardown never holds the run.
  async tutup() {
    if (this.proses.exitCode !== null) return;
    this.proses.stdin.write(`${JSON.stringify({ no: 0, perintah: 'keluar' })}\n`);
    let jam;
    const batas = new Promise((terima) => { jam = setTimeout(terima, 60000, 'batas'); });
    if (await Promise.race([this.selesai, batas]) === 'batas') {
      process.stderr.write(`tuan_rumah did not end within 60 s of "keluar"; ended by force. stderr: ${this.stderr}\n`);
      this.proses.kill('SIGKILL');
      await this.selesai;
    }
    clearTimeout(jam);
  }
}

// A CUPS raw queue of this process, named as scripts/cups-uji expects, whose jobs arrive at a
// loopback listener of the test: `jobs` holds each job's bytes once its connection closed.
export async function antreCups(akhiran) {
  const nama = `puji${process.pid}_${akhiran}`;
  const jobs = [];
  const pengamat = new Set();
  const sambungan = new Set();
  const server = createServer((s) => {
    sambungan.add(s);
    s.on('close', () => sambungan.delete(s));
    const isi = [];
    s.on('data', (d) => isi.push(d));
    s.on('end', () => {
      jobs.push(Buffer.concat(isi));
      for (const f of [...pengamat]) f();
    });
  });
  await new Promise((terima) => server.listen(0, '127.0.0.1', terima));
  const CUPS_UJI = fileURLToPath(new URL('../../../scripts/cups-uji', import.meta.url));
  execFileSync(CUPS_UJI, ['siap', nama, String(server.address().port)], { stdio: ['ignore', 'ignore', 'inherit'] });
  return {
    nama,
    jobs,
    // The n-th job (from 1), once it has arrived whole.
    job(n) {
      return new Promise((terima) => {
        const lihat = () => { if (jobs.length >= n) { pengamat.delete(lihat); terima(jobs[n - 1]); } };
        pengamat.add(lihat);
        lihat();
      });
    },
    async hapus() {
      execFileSync(CUPS_UJI, ['hapus', nama], { stdio: 'ignore' });
      // A job the queue was still sending when it went may leave its connection open: ours
      // to end, or closing the listener would wait for it.
      for (const s of sambungan) s.destroy();
      await new Promise((terima) => server.close(terima));
    },
  };
}
