// Reading a printed receipt back: ESC/POS raster bytes taken apart into their bands and the
// picture they carry, pictures to PNG and back (ImageMagick), text read with OCR (tesseract),
// a PDF's pages and text (poppler), and the comparison of a printed picture with Chromium's
// own screenshot of the same document at the same size.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The bytes of a raster receipt: ESC @, then `GS v 0 m xL xH yL yH` bands, then whatever
// follows the last band (the cut, the drawer). Throws on anything else before the last band.
// `gambar.titik` holds one byte per dot, 1 for black.
export function uraiRaster(b) {
  if (b[0] !== 0x1b || b[1] !== 0x40) throw new Error(`no ESC @ at the start: ${b.subarray(0, 8).toString('hex')}`);
  let i = 2;
  const pita = [];
  while (i + 8 <= b.length && b[i] === 0x1d && b[i + 1] === 0x76 && b[i + 2] === 0x30) {
    const mode = b[i + 3];
    const lebarBita = b[i + 4] | (b[i + 5] << 8);
    const tinggi = b[i + 6] | (b[i + 7] << 8);
    const data = b.subarray(i + 8, i + 8 + lebarBita * tinggi);
    if (data.length !== lebarBita * tinggi) throw new Error(`band ${pita.length} cut short`);
    pita.push({ mode, lebarBita, tinggi, data });
    i += 8 + data.length;
  }
  if (!pita.length) throw new Error(`no GS v 0 band after ESC @: ${b.subarray(2, 10).toString('hex')}`);
  const lebarBita = pita[0].lebarBita;
  if (pita.some((p) => p.lebarBita !== lebarBita)) throw new Error('bands of different widths');
  const lebar = lebarBita * 8;
  const tinggi = pita.reduce((n, p) => n + p.tinggi, 0);
  const titik = new Uint8Array(lebar * tinggi);
  let y0 = 0;
  for (const p of pita) {
    for (let y = 0; y < p.tinggi; y++) {
      for (let x = 0; x < lebar; x++) {
        titik[(y0 + y) * lebar + x] = (p.data[y * lebarBita + (x >> 3)] >> (7 - (x & 7))) & 1;
      }
    }
    y0 += p.tinggi;
  }
  return { pita, gambar: { lebar, tinggi, titik }, ekor: b.subarray(i) };
}

// A folder of this process for pictures, removed on exit.
let folder = null;
function folderKerja() {
  if (!folder) {
    folder = mkdtempSync(join(tmpdir(), 'pelanto-struk-'));
    process.once('exit', () => rmSync(folder, { recursive: true, force: true }));
  }
  return folder;
}

// A black-and-white picture (1 = black) written as an 8-bit grey PNG; returns its path.
export function tulisPng(gambar, nama = `struk-${Date.now()}.png`, jalur = join(folderKerja(), nama)) {
  const abu = Buffer.alloc(gambar.lebar * gambar.tinggi);
  for (let i = 0; i < abu.length; i++) abu[i] = gambar.titik[i] ? 0 : 255;
  execFileSync('convert', ['-size', `${gambar.lebar}x${gambar.tinggi}`, '-depth', '8', 'gray:-', jalur], { input: abu });
  return jalur;
}

// A PNG's dots in 8-bit grey (transparency over white): {lebar, tinggi, abu}.
export function bacaPngAbu(png) {
  const jalur = join(folderKerja(), `baca-${process.hrtime.bigint()}.png`);
  writeFileSync(jalur, png);
  const [lebar, tinggi] = execFileSync('identify', ['-format', '%w %h', jalur]).toString().split(' ').map(Number);
  const abu = execFileSync('convert', [jalur, '-background', 'white', '-alpha', 'remove', '-colorspace', 'Gray',
    '-depth', '8', 'gray:-'], { maxBuffer: 1 << 28 });
  return { lebar, tinggi, abu };
}

// The text tesseract reads in a PNG (English model: the receipt's words are Latin letters
// and digits), with runs of white space made single spaces.
export function bacaTeks(jalurPng) {
  // Enlarged twice: receipt type at 203 dpi is small for the model.
  const besar = jalurPng.replace(/\.png$/, '-2x.png');
  execFileSync('convert', [jalurPng, '-filter', 'point', '-resize', '200%', besar]);
  return execFileSync('tesseract', [besar, '-', '--psm', '6'], { stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().replace(/\s+/g, ' ');
}

// The rows of `baris` (each a list of texts) not found in the OCR text `teks` in order: every
// row's texts one after another, each row after the one before. Empty when all are there.
export function barisHilang(teks, baris) {
  const hilang = [];
  let dari = 0;
  for (const b of baris) {
    let di = dari;
    const ada = b.every((t) => {
      const i = teks.indexOf(t, di);
      if (i < 0) return false;
      di = i + t.length;
      return true;
    });
    if (ada) dari = di;
    else hilang.push(b.join(' … '));
  }
  return hilang;
}

// How a printed picture agrees with Chromium's screenshot (grey) at the same size:
// `titik`, the share of dots that agree with the screenshot cut at mid-grey; `blok`, the
// share of 8×8 blocks whose darkness is within a quarter of the screenshot's (a dithered
// photo agrees in its blocks, not dot for dot). Rows below the printed picture (trimmed
// white) must be white in the screenshot to agree.
export function bandingkan(gambar, layar) {
  if (gambar.lebar !== layar.lebar) throw new Error(`widths ${gambar.lebar} and ${layar.lebar}`);
  const { lebar } = gambar;
  const tinggi = Math.max(gambar.tinggi, layar.tinggi);
  const hitamCetak = (x, y) => (y < gambar.tinggi ? gambar.titik[y * lebar + x] : 0);
  const gelapLayar = (x, y) => (y < layar.tinggi ? 1 - layar.abu[y * lebar + x] / 255 : 0);
  let sama = 0;
  for (let y = 0; y < tinggi; y++) for (let x = 0; x < lebar; x++) if (hitamCetak(x, y) === (gelapLayar(x, y) > 0.5 ? 1 : 0)) sama++;
  let blokSama = 0;
  let blok = 0;
  for (let by = 0; by < tinggi; by += 8) {
    for (let bx = 0; bx < lebar; bx += 8) {
      let a = 0;
      let b = 0;
      let n = 0;
      for (let y = by; y < Math.min(by + 8, tinggi); y++) {
        for (let x = bx; x < Math.min(bx + 8, lebar); x++) { a += hitamCetak(x, y); b += gelapLayar(x, y); n++; }
      }
      blok++;
      if (Math.abs(a - b) / n <= 0.25) blokSama++;
    }
  }
  return { titik: sama / (lebar * tinggi), blok: blokSama / blok };
}

// The share of black dots in a picture.
export function bagianHitam(gambar) {
  let n = 0;
  for (const t of gambar.titik) n += t;
  return n / gambar.titik.length;
}

// A PDF's page size in points and its text (pdfinfo, pdftotext).
export function bacaPdf(pdf) {
  const jalur = join(folderKerja(), `cetak-${process.hrtime.bigint()}.pdf`);
  writeFileSync(jalur, pdf);
  const info = execFileSync('pdfinfo', [jalur]).toString();
  const ukuran = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(info);
  const halaman = Number(/Pages:\s+(\d+)/.exec(info)?.[1]);
  const teks = execFileSync('pdftotext', ['-layout', jalur, '-']).toString().replace(/\s+/g, ' ');
  return { lebarPt: Number(ukuran?.[1]), tinggiPt: Number(ukuran?.[2]), halaman, teks };
}
