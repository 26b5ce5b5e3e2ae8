// Figure script (run by hand, not a test): the sample 80 mm receipt drawn by Chromium at the
// printer's width (576 dots, 272 CSS px at 576/272 dots per px), turned into black and white
// the way the shell does, beside a plain cut at mid-grey. Writes into the folder given:
// struk.pgm (the grey drawing), ambang.pgm, pilihan.pgm, and banding.png (the three side by
// side); prints each one's trimmed height and ESC/POS bytes. Needs the native build's
// hitam_putih_pgm and Chromium (/usr/bin/chromium); this is Chromium's own drawing, not the
// shell's print view, and no printer: how a given printer's head renders the dots is not shown.
//   node tests/gambar/gambar_struk.mjs /tmp/gambar-struk
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync, crc32 } from 'node:zlib';
import { chromium } from '../browser/node_modules/playwright-core/index.mjs';

const AKAR = fileURLToPath(new URL('../../', import.meta.url));
const ALAT = join(AKAR, 'build/native/hitam_putih_pgm');
const keluar = process.argv[2] ?? '/tmp/gambar-struk';
mkdirSync(keluar, { recursive: true });

function tulisPgm(nama, lebar, tinggi, titik) {
  writeFileSync(nama, Buffer.concat([Buffer.from(`P5\n${lebar} ${tinggi}\n255\n`), Buffer.from(titik)]));
}
function bacaPgm(nama) {
  const b = readFileSync(nama);
  const m = b.toString('latin1').match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  return { lebar: +m[1], tinggi: +m[2], titik: b.subarray(m[0].length) };
}
// A greyscale PNG of the pictures side by side, 8 grey columns between them.
function tulisPng(nama, gambar) {
  const lebar = gambar.reduce((a, g) => a + g.lebar + 8, -8);
  const tinggi = Math.max(...gambar.map((g) => g.tinggi));
  const mentah = Buffer.alloc((lebar + 1) * tinggi, 128);
  for (let y = 0; y < tinggi; y++) {
    mentah[y * (lebar + 1)] = 0;
    let x0 = 0;
    for (const g of gambar) {
      for (let x = 0; x < g.lebar; x++) mentah[y * (lebar + 1) + 1 + x0 + x] = y < g.tinggi ? g.titik[y * g.lebar + x] : 128;
      x0 += g.lebar + 8;
    }
  }
  const potongan = (jenis, isi) => {
    const panjang = Buffer.alloc(4);
    panjang.writeUInt32BE(isi.length);
    const badan = Buffer.concat([Buffer.from(jenis), isi]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(badan) >>> 0);
    return Buffer.concat([panjang, badan, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(lebar, 0);
  ihdr.writeUInt32BE(tinggi, 4);
  ihdr[8] = 8;  // 8-bit grey
  writeFileSync(nama, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), potongan('IHDR', ihdr),
    potongan('IDAT', deflateSync(mentah)), potongan('IEND', Buffer.alloc(0))]));
}

const peramban = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  const halaman = await peramban.newPage({ viewport: { width: 272, height: 200 }, deviceScaleFactor: 576 / 272 });
  await halaman.setContent(readFileSync(new URL('struk_contoh.html', import.meta.url), 'utf8'));
  const png = await halaman.screenshot({ fullPage: true });
  // Chromium decodes its own PNG; grey as luma, the way the print view lays colour on white.
  const { lebar, tinggi, abu } = await (await peramban.newPage()).evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const kanvas = document.createElement('canvas');
    kanvas.width = img.width;
    kanvas.height = img.height;
    const k = kanvas.getContext('2d');
    k.drawImage(img, 0, 0);
    const d = k.getImageData(0, 0, img.width, img.height).data;
    const abu = [];
    for (let i = 0; i < d.length; i += 4) abu.push(Math.round(0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2]));
    return { lebar: img.width, tinggi: img.height, abu };
  }, `data:image/png;base64,${png.toString('base64')}`);
  tulisPgm(join(keluar, 'struk.pgm'), lebar, tinggi, abu);
} finally {
  await peramban.close();
}

for (const [nama, argumen] of [['ambang', ['--ambang']], ['pilihan', []]]) {
  const angka = execFileSync(ALAT, [...argumen, join(keluar, 'struk.pgm'), join(keluar, `${nama}.pgm`)], { encoding: 'utf8' });
  process.stdout.write(`${nama}: ${angka}`);
}
tulisPng(join(keluar, 'banding.png'), ['struk', 'ambang', 'pilihan'].map((n) => bacaPgm(join(keluar, `${n}.pgm`))));
console.log(`${join(keluar, 'banding.png')}: grey drawing | cut at mid-grey | the shell's choice`);
