// Drives the headless host (pelanto-vuzoz-headless.exe under Wine): JSON lines on
// stdin/stdout. PELANTO_HEADLESS holds the argv that starts it, as a JSON array.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';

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
    const janji = new Promise((terima) => this.menunggu.set(id, terima));
    this.proses.stdin.write(JSON.stringify({ ...objek, id }) + '\n');
    return janji;
  }

  // Writes one line exactly as given; `id`, when given, is the id whose answer to wait for.
  kirimMentah(baris, id) {
    const janji = id === undefined ? null : new Promise((terima) => this.menunggu.set(id, terima));
    this.proses.stdin.write(baris + '\n');
    return janji;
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
