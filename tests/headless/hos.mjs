// Drives the headless host (pelanto-vuzoz-headless.exe under Wine): JSON lines on
// stdin/stdout. PELANTO_HEADLESS holds the argv that starts it, as a JSON array.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';

// No request of these tests takes this long: one left unanswered (a host stuck or gone) ends
// with an answer saying so, naming the request, rather than holding the test runner to its
// own bound.
const BATAS_JAWAB_MS = 180_000;

export class HosHeadless {
  constructor(argv) {
    this.argv = argv;
    this.proses = spawn(argv[0], argv.slice(1), { stdio: ['pipe', 'pipe', 'pipe'] });
    this.menunggu = new Map();
    this.nomor = 1000;
    this.stderr = [];
    this.pengamatStderr = new Set();
    this.selesai = new Promise((terima) => this.proses.once('exit', (kode) => terima(kode)));
    this.kunci = new Promise((terima, tolak) => {
      this.terimaKunci = terima;
      this.proses.once('error', tolak);
      this.selesai.then((kode) => tolak(new Error(
        `headless host ${JSON.stringify(argv)} exited (${kode}) before giving its key; stderr:\n${this.stderr.join('\n')}`)));
    });
    createInterface({ input: this.proses.stdout }).on('line', (baris) => this.#baris(baris));
    // Once its output has ended, the host answers nothing more.
    this.proses.once('close', (kode) => {
      for (const [id, tunggu] of this.menunggu) this.#tanpaJawaban(id, tunggu, `exited (${kode})`);
    });
    createInterface({ input: this.proses.stderr }).on('line', (baris) => {
      this.stderr.push(baris);
      for (const f of this.pengamatStderr) f();
    });
  }

  #baris(baris) {
    let data;
    try { data = JSON.parse(baris); } catch { return; }
    if (data && typeof data.kunci_jembatan === 'string' && !('id' in data)) {
      this.terimaKunci(data.kunci_jembatan);
      return;
    }
    const tunggu = this.menunggu.get(data?.id);
    if (tunggu) {
      this.menunggu.delete(data.id);
      tunggu({ data, baris });
    }
  }

  // Sends one request line with an id of our own; resolves with the answer
  // object and the raw line.
  minta(objek) {
    const id = ++this.nomor;
    const janji = this.#jawabanUntuk(id, objek.perintah);
    this.proses.stdin.write(JSON.stringify({ ...objek, id }) + '\n');
    return janji;
  }

  // Writes one line exactly as given; `id`, when given, is the id whose answer to wait for.
  kirimMentah(baris, id) {
    const janji = id === undefined ? null : this.#jawabanUntuk(id, baris.slice(0, 80));
    this.proses.stdin.write(baris + '\n');
    return janji;
  }

  // The answer to request `id`, or after BATAS_JAWAB_MS or the host's end an answer of this
  // helper's own ({ ok: false, galat: "the headless host … no answer …" }), so that the test
  // fails on it.
  #jawabanUntuk(id, nama) {
    return new Promise((terima) => {
      const batas = setTimeout(() => {
        const tunggu = this.menunggu.get(id);
        if (tunggu) this.#tanpaJawaban(id, tunggu, `gave no answer within ${BATAS_JAWAB_MS / 1000} s`);
      }, BATAS_JAWAB_MS);
      batas.unref();
      const tunggu = (jawaban) => {
        clearTimeout(batas);
        terima(jawaban);
      };
      tunggu.nama = nama;
      this.menunggu.set(id, tunggu);
    });
  }

  #tanpaJawaban(id, tunggu, sebab) {
    this.menunggu.delete(id);
    const data = { id, ok: false, galat: `the headless host ${sebab}: no answer to ${tunggu.nama}` };
    tunggu({ data, baris: JSON.stringify(data) });
  }

  // A bridge message from a page, as the window host would pass it on. The
  // page's id is swapped for one of ours on the way in and back on the way
  // out, so page ids never collide with the helper's own requests.
  async teruskan(pesan, url) {
    const { data } = await this.minta({ ...pesan, jendela: 'utama', url });
    return { ...data, id: pesan.id };
  }

  // Resolves once stderr holds more than `jumlah` lines.
  tungguStderr(jumlah) {
    return new Promise((terima) => {
      const periksa = () => {
        if (this.stderr.length > jumlah) {
          this.pengamatStderr.delete(periksa);
          terima(this.stderr.slice(jumlah));
        }
      };
      this.pengamatStderr.add(periksa);
      periksa();
    });
  }

  async tutup() {
    this.proses.stdin.end();
    const waktu = setTimeout(() => this.proses.kill(), 30_000);
    await this.selesai;
    clearTimeout(waktu);
  }
}

// The headless host's argv from PELANTO_HEADLESS, or null when it is unset.
export function argvHeadless() {
  const teks = process.env.PELANTO_HEADLESS;
  if (!teks) return null;
  let argv;
  try { argv = JSON.parse(teks); } catch { argv = null; }
  if (!Array.isArray(argv) || argv.length === 0 || !argv.every((a) => typeof a === 'string')) {
    throw new Error(`PELANTO_HEADLESS must be a JSON array of strings (the headless host's argv), got: ${teks}`);
  }
  return argv;
}

export function adaHos() {
  return argvHeadless() !== null;
}

export async function bukaHos(argv = argvHeadless()) {
  if (!argv) throw new Error('PELANTO_HEADLESS is not set');
  const hos = new HosHeadless(argv);
  let batas;
  const habis = new Promise((_, tolak) => {
    batas = setTimeout(() => tolak(new Error(`headless host gave no key within 120 s: ${JSON.stringify(argv)}`)), 120_000);
  });
  try {
    hos.kunciJembatan = await Promise.race([hos.kunci, habis]);
  } finally {
    clearTimeout(batas);
  }
  return hos;
}
