// The page bridge script: where it installs, the frozen PelantoPerangkat,
// what each method sends and settles with, and the window.open replacement.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ASAL_LAMA, ASAL_LAYANAN, HALAMAN_KOSONG, URL_LOKAL, VERSI, buatKonteks, html, siapkanUji } from './bantu.mjs';

let teks;
let peramban;
before(async () => ({ teks, peramban } = await siapkanUji()));
after(async () => { await peramban?.close(); });

async function halamanLayanan(opsi = {}, url = `${ASAL_LAYANAN}/`) {
  const rute = { [url.replace(/[?#].*$/, '')]: HALAMAN_KOSONG, ...opsi.rute };
  const { konteks } = await buatKonteks(peramban, teks, { ...opsi, rute });
  const halaman = await konteks.newPage();
  await halaman.goto(url);
  return { konteks, halaman };
}

// What a frame shows of the script: the object, and whether window.open is
// still the browser's own.
function keadaanBingkai(bingkai) {
  return bingkai.evaluate(() => ({
    ada: 'PelantoPerangkat' in window,
    bukaAsli: Function.prototype.toString.call(window.open).includes('[native code]'),
  }));
}

describe('installation', () => {
  const KASUS = [
    { url: `${ASAL_LAYANAN}/`, terpasang: true },
    { url: `${ASAL_LAYANAN}/kasir/meja?no=4#bayar`, terpasang: true },
    { url: `${ASAL_LAMA}/`, terpasang: true },
    { url: `${ASAL_LAYANAN}:8443/`, terpasang: false },
    { url: `${ASAL_LAYANAN.replace('https:', 'http:')}/`, terpasang: false },
    { url: `${ASAL_LAMA.replace('https:', 'http:')}/`, terpasang: false },
    { url: 'https://contoh.test/', terpasang: false },
    { url: `${ASAL_LAYANAN}.contoh.test/`, terpasang: false },
    { url: `https://x.${ASAL_LAYANAN.slice(8)}/`, terpasang: false },
  ];
  let konteks;
  let halaman;
  before(async () => {
    const rute = Object.fromEntries(KASUS.map(({ url }) => [url.replace(/[?#].*$/, ''), HALAMAN_KOSONG]));
    ({ konteks } = await buatKonteks(peramban, teks, { rute }));
    halaman = await konteks.newPage();
  });
  after(() => konteks?.close());

  for (const { url, terpasang } of KASUS) {
    test(`${url} → ${terpasang ? 'installed' : 'nothing'}`, async () => {
      await halaman.goto(url);
      assert.deepEqual(await keadaanBingkai(halaman), { ada: terpasang, bukaAsli: !terpasang });
    });
  }

  test('the local connection page gets nothing', async () => {
    const { konteks } = await buatKonteks(peramban, teks, {
      rute: {
        [URL_LOKAL]: html(teks.lokal.isi, { tipe: teks.lokal.tipe }),
        // The probe never answers, so the page stays put.
        [`${ASAL_LAYANAN}/favicon.svg`]: () => {},
      },
    });
    try {
      const halaman = await konteks.newPage();
      await halaman.goto(URL_LOKAL);
      assert.deepEqual(await keadaanBingkai(halaman), { ada: false, bukaAsli: true });
    } finally {
      await konteks.close();
    }
  });

  test('a sub-frame of a service page gets nothing, its top does', async () => {
    const { konteks, halaman } = await halamanLayanan({
      rute: {
        [`${ASAL_LAYANAN}/induk`]: html(`<iframe src="${ASAL_LAYANAN}/anak"></iframe><iframe srcdoc="<p>x</p>"></iframe>`),
        [`${ASAL_LAYANAN}/anak`]: HALAMAN_KOSONG,
      },
    }, `${ASAL_LAYANAN}/induk`);
    try {
      assert.deepEqual(await keadaanBingkai(halaman.mainFrame()), { ada: true, bukaAsli: false });
      const anak = halaman.frames().filter((b) => b !== halaman.mainFrame());
      assert.equal(anak.length, 2);
      for (const b of anak) assert.deepEqual(await keadaanBingkai(b), { ada: false, bukaAsli: true }, b.url());
    } finally {
      await konteks.close();
    }
  });

  test('a second injection changes nothing', async () => {
    const { konteks, halaman } = await halamanLayanan();
    try {
      const sama = await halaman.evaluate((skrip) => {
        const objek = window.PelantoPerangkat;
        const buka = window.open;
        (0, eval)(skrip);
        return objek === window.PelantoPerangkat && buka === window.open;
      }, teks.perangkat);
      assert.equal(sama, true);
    } finally {
      await konteks.close();
    }
  });

  test('a window that already has a truthy PelantoPerangkat is left alone', async () => {
    const { konteks, halaman } = await halamanLayanan({ sebelum: ['window.PelantoPerangkat = { palsu: true };'] });
    try {
      assert.deepEqual(await halaman.evaluate(() => window.PelantoPerangkat), { palsu: true });
      assert.equal((await keadaanBingkai(halaman)).bukaAsli, true);
    } finally {
      await konteks.close();
    }
  });

  test('a falsy PelantoPerangkat is replaced, and the new one is still fixed', async () => {
    const { konteks, halaman } = await halamanLayanan({ sebelum: ['window.PelantoPerangkat = 0;'] });
    try {
      const d = await halaman.evaluate(() => {
        const { writable, enumerable, configurable } = Object.getOwnPropertyDescriptor(window, 'PelantoPerangkat');
        return { writable, enumerable, configurable, versi: window.PelantoPerangkat.versi };
      });
      assert.deepEqual(d, { writable: false, enumerable: false, configurable: false, versi: VERSI });
    } finally {
      await konteks.close();
    }
  });
});

describe('the object', () => {
  let konteks;
  let halaman;
  before(async () => ({ konteks, halaman } = await halamanLayanan()));
  after(() => konteks?.close());

  test('is a fixed, hidden, frozen global with its members in order', async () => {
    const d = await halaman.evaluate(() => {
      const p = Object.getOwnPropertyDescriptor(window, 'PelantoPerangkat');
      const o = window.PelantoPerangkat;
      return {
        atribut: [p.writable, p.enumerable, p.configurable, 'get' in p],
        beku: Object.isFrozen(o),
        anggota: Object.keys(o),
        jenis: Object.keys(o).map((k) => typeof o[k]),
        platform: o.platform,
        versi: o.versi,
        terdaftar: Object.keys(window).includes('PelantoPerangkat'),
      };
    });
    assert.deepEqual(d, {
      atribut: [false, false, false, false],
      beku: true,
      anggota: ['platform', 'versi', 'simpan', 'ambil', 'hapus', 'daftarPrinter', 'cetak', 'layarPenuh', 'statusPrinter',
        'cetakHtml', 'bukaLaci', 'bersihkanAntrean', 'layarPelanggan', 'tungguLaciTertutup', 'daftarPortCom'],
      jenis: ['string', 'string', 'function', 'function', 'function', 'function', 'function', 'function', 'function',
        'function', 'function', 'function', 'function', 'function', 'function'],
      platform: 'windows',
      versi: VERSI,
      terdaftar: false,
    });
  });

  // Each line runs as page code, once sloppy and once strict.
  const PERUBAHAN = [
    'PelantoPerangkat = {}',
    'window.PelantoPerangkat = {}',
    'delete window.PelantoPerangkat',
    'PelantoPerangkat.simpan = () => Promise.resolve()',
    'PelantoPerangkat.versi = "9.9.9"',
    'delete PelantoPerangkat.ambil',
    'PelantoPerangkat.baru = 1',
  ];
  for (const ketat of [false, true]) {
    test(`${ketat ? 'strict' : 'sloppy'} code can neither replace, delete nor change it`, async () => {
      const hasil = await halaman.evaluate(({ perubahan, ketat }) => {
        const asli = window.PelantoPerangkat;
        const salinan = { ...asli };
        return perubahan.map((baris) => {
          let lempar = null;
          try {
            new Function((ketat ? '"use strict";' : '') + baris)();
          } catch (e) {
            lempar = e.constructor.name;
          }
          const utuh = window.PelantoPerangkat === asli &&
            Object.keys(salinan).every((k) => asli[k] === salinan[k]) &&
            Object.keys(asli).length === Object.keys(salinan).length;
          return { baris, lempar, utuh };
        });
      }, { perubahan: PERUBAHAN, ketat });
      for (const h of hasil) assert.deepEqual(h, { baris: h.baris, lempar: ketat ? 'TypeError' : null, utuh: true });
    });
  }

  test('redefining it fails in any mode', async () => {
    const lempar = await halaman.evaluate(() => [
      () => Object.defineProperty(window, 'PelantoPerangkat', { value: 1 }),
      () => Object.defineProperty(window.PelantoPerangkat, 'ambil', { value: 1 }),
      () => Object.setPrototypeOf(window.PelantoPerangkat, null),
    ].map((f) => { try { f(); return null; } catch (e) { return e.constructor.name; } }));
    assert.deepEqual(lempar, ['TypeError', 'TypeError', 'TypeError']);
  });

  test('adds no page global besides PelantoPerangkat and window.open', async () => {
    const { konteks: k2 } = await buatKonteks(peramban, teks, { skrip: false, sebelum: [teks.jembatan], rute: { [`${ASAL_LAYANAN}/`]: HALAMAN_KOSONG } });
    try {
      const tanpa = await k2.newPage();
      await tanpa.goto(`${ASAL_LAYANAN}/`);
      const nama = () => Object.getOwnPropertyNames(window).sort();
      const [a, b] = [await tanpa.evaluate(nama), await halaman.evaluate(nama)];
      assert.deepEqual(b.filter((n) => !a.includes(n)), ['PelantoPerangkat']);
      assert.deepEqual(a.filter((n) => !b.includes(n)), []);
    } finally {
      await k2.close();
    }
  });
});

const STATUS_SIAP = { siap: true, keadaan: 'siap', pesan: 'Printer siap mencetak.', sumber: 'printer', antrean: null };

describe('methods, through the page side of the bridge', () => {
  let konteks;
  let halaman;
  before(async () => ({ konteks, halaman } = await halamanLayanan()));
  after(() => konteks?.close());

  // Calls one method, checks the message it posted, answers it, and returns
  // how the page's promise settled.
  async function panggil(panggilan, jawaban) {
    const { pesan, catatan } = await halaman.evaluate(async ({ panggilan, jawaban }) => {
      const dari = __uji.terkirim.length;
      const c = __uji.pantau(new Function(`return PelantoPerangkat.${panggilan}`)());
      const baru = __uji.terkirim.slice(dari);
      if (baru.length === 1) __uji.jawab({ id: baru[0].id, ...jawaban });
      await c.selesai;
      return { pesan: baru, catatan: c };
    }, { panggilan, jawaban });
    assert.equal(pesan.length, 1, 'one message per call');
    return { pesan: pesan[0], catatan };
  }

  const KASUS = [
    ["simpan('meja', '4')", 'simpan', { kunci: 'meja', nilai: '4' }, null, undefined],
    ["simpan('meja')", 'simpan', { kunci: 'meja', nilai: 'undefined' }, null, undefined],
    ["simpan(7, { a: 1 }, 'lebih')", 'simpan', { kunci: '7', nilai: '[object Object]' }, null, undefined],
    ['ambil(null)', 'ambil', { kunci: 'null' }, 'tersimpan', 'tersimpan'],
    ["ambil('tidak-ada')", 'ambil', { kunci: 'tidak-ada' }, null, null],
    ["ambil(['a', 'b'])", 'ambil', { kunci: 'a,b' }, '', ''],
    ['hapus()', 'hapus', { kunci: 'undefined' }, 'diabaikan', undefined],
    ["daftarPrinter('x', 1)", 'daftar_printer', {}, [{ id: 'usb:Kasir', nama: 'Kasir', jenis: 'usb' }], [{ id: 'usb:Kasir', nama: 'Kasir', jenis: 'usb' }]],
    ['daftarPrinter()', 'daftar_printer', {}, [], []],
    ["daftarPortCom('x')", 'daftar_port_com', {}, [{ printerId: 'com:COM5', nama: 'COM5' }], [{ printerId: 'com:COM5', nama: 'COM5' }]],
    ["cetak('lan:192.168.1.50', 'G0A=', 'lebih')", 'cetak', { printerId: 'lan:192.168.1.50', data: 'G0A=' }, null, undefined],
    ['cetak(12)', 'cetak', { printerId: '12', data: 'undefined' }, null, undefined],
    ['layarPenuh()', 'layar_penuh', { nyala: false }, null, undefined],
    ["layarPenuh('0')", 'layar_penuh', { nyala: true }, null, undefined],
    ['layarPenuh(0)', 'layar_penuh', { nyala: false }, null, undefined],
    ["layarPenuh('')", 'layar_penuh', { nyala: false }, null, undefined],
    ['layarPenuh(null)', 'layar_penuh', { nyala: false }, null, undefined],
    ['layarPenuh(NaN)', 'layar_penuh', { nyala: false }, null, undefined],
    ['layarPenuh({})', 'layar_penuh', { nyala: true }, null, undefined],
    ['layarPenuh(true, false)', 'layar_penuh', { nyala: true }, null, undefined],
    ["statusPrinter('lan:192.168.1.50:9101', 'lebih')", 'status_printer', { printerId: 'lan:192.168.1.50:9101' },
      STATUS_SIAP, STATUS_SIAP],
    ['statusPrinter()', 'status_printer', { printerId: 'undefined' }, STATUS_SIAP, STATUS_SIAP],
    ['statusPrinter(null)', 'status_printer', { printerId: 'null' }, STATUS_SIAP, STATUS_SIAP],
    ["statusPrinter('lan:192.168.1.50', { laciTerbukaSaat: 'tinggi', lain: 1 })", 'status_printer',
      { printerId: 'lan:192.168.1.50', laci_terbuka_saat: 'tinggi' }, STATUS_SIAP, STATUS_SIAP],
    ["statusPrinter('x', { laciTerbukaSaat: ['tinggi'] })", 'status_printer', { printerId: 'x', laci_terbuka_saat: null },
      STATUS_SIAP, STATUS_SIAP],
    ["cetakHtml('usb:Kasir', '<p>Rp 25.000</p>')", 'cetak_html', { printerId: 'usb:Kasir', html: '<p>Rp 25.000</p>', opsi: {} },
      null, undefined],
    ["cetakHtml('lan:192.168.1.50', '', { lebarMm: 58, bukaLaci: true, potong: undefined, titik: NaN }, 'lebih')",
      'cetak_html', { printerId: 'lan:192.168.1.50', html: '', opsi: { lebarMm: 58, bukaLaci: true, titik: null } },
      null, undefined],
    // Not a string: null, for the shell's refusal; never "undefined" printed.
    ['cetakHtml()', 'cetak_html', { printerId: 'undefined', html: null, opsi: {} }, null, undefined],
    ["cetakHtml(7, new String('<p>'), null)", 'cetak_html', { printerId: '7', html: null, opsi: null }, null, undefined],
    ["cetakHtml('x', 42, 5)", 'cetak_html', { printerId: 'x', html: null, opsi: 5 }, null, undefined],
    ["cetakHtml('x', '', 'raster')", 'cetak_html', { printerId: 'x', html: '', opsi: 'raster' }, null, undefined],
    ["cetakHtml('x', '', ['raster'])", 'cetak_html', { printerId: 'x', html: '', opsi: null }, null, undefined],
    ["cetakHtml('x', '', () => 1)", 'cetak_html', { printerId: 'x', html: '', opsi: null }, null, undefined],
    // Own members only; values the shell cannot take as they are go as null for it to refuse.
    ["cetakHtml('x', '', Object.assign(Object.create({ lebarMm: 58 }), { cara: 'driver', salinan: 2, kertas: { a: 4 }, " +
      "x: () => 1, lanskap: 10n, marginMm: [5] }))", 'cetak_html',
      { printerId: 'x', html: '', opsi: { cara: 'driver', salinan: 2, kertas: null, x: null, lanskap: null, marginMm: null } },
      null, undefined],
    // The options go under the command's names, unchanged (the shell judges them), and only
    // when given: without them the call is the one of old.
    ["cetak('usb:A', 'G0A=', { batasDetik: 30 })", 'cetak', { printerId: 'usb:A', data: 'G0A=', batas_detik: 30 }, null,
      undefined],
    ["cetak('usb:A', 'G0A=', { batasDetik: undefined, lain: 1 })", 'cetak', { printerId: 'usb:A', data: 'G0A=' }, null,
      undefined],
    ["cetak('usb:A', 'G0A=', null)", 'cetak', { printerId: 'usb:A', data: 'G0A=' }, null, undefined],
    ["cetak('usb:A', 'G0A=', { batasDetik: '30' })", 'cetak', { printerId: 'usb:A', data: 'G0A=', batas_detik: '30' },
      null, undefined],
    ["cetak('usb:A', 'G0A=', { batasDetik: NaN })", 'cetak', { printerId: 'usb:A', data: 'G0A=', batas_detik: null },
      null, undefined],
    ["cetak('usb:A', 'G0A=', { batasDetik: () => 30 })", 'cetak', { printerId: 'usb:A', data: 'G0A=', batas_detik: null },
      null, undefined],
    ["bukaLaci('usb:A')", 'buka_laci', { printerId: 'usb:A' }, null, undefined],
    ["bukaLaci('lan:192.168.1.50', { pin: 5, segera: true })", 'buka_laci',
      { printerId: 'lan:192.168.1.50', pin: 5, segera: true }, null, undefined],
    ["bukaLaci(7, { segera: false, pin: undefined })", 'buka_laci', { printerId: '7', segera: false }, null, undefined],
    ["bukaLaci('usb:A', 'lebih')", 'buka_laci', { printerId: 'usb:A' }, null, undefined],
    ["bersihkanAntrean('usb:A', 'lebih')", 'bersihkan_antrean', { printerId: 'usb:A' }, 3, 3],
    ['bersihkanAntrean()', 'bersihkan_antrean', { printerId: 'undefined' }, 0, 0],
    // The value goes as the JSON text the page writes; the answer is true or false alone.
    ["layarPelanggan({ meja: 3, item: ['Nasi'], x: undefined })", 'layar_pelanggan', { json: '{"meja":3,"item":["Nasi"]}' },
      true, true],
    ["layarPelanggan('Selamat datang')", 'layar_pelanggan', { json: '"Selamat datang"' }, false, false],
    ['layarPelanggan(null)', 'layar_pelanggan', { json: 'null' }, 'ya', false],
    ["tungguLaciTertutup('lan:192.168.1.50')", 'tunggu_laci_tertutup', { printerId: 'lan:192.168.1.50' }, null, undefined],
    ["tungguLaciTertutup('lan:192.168.1.50', { batasDetik: 30, laciTerbukaSaat: 'rendah', lain: 1 })",
      'tunggu_laci_tertutup', { printerId: 'lan:192.168.1.50', batas_detik: 30, laci_terbuka_saat: 'rendah' }, null,
      undefined],
    ["tungguLaciTertutup(7, { batasDetik: NaN, laciTerbukaSaat: undefined })", 'tunggu_laci_tertutup',
      { printerId: '7', batas_detik: null }, null, undefined],
    ["tungguLaciTertutup('x', { batasDetik: '30', laciTerbukaSaat: 1 })", 'tunggu_laci_tertutup',
      { printerId: 'x', batas_detik: '30', laci_terbuka_saat: 1 }, null, undefined],
    ["tungguLaciTertutup('x', 'lebih')", 'tunggu_laci_tertutup', { printerId: 'x' }, null, undefined],
  ];
  for (const [panggilan, perintah, argumen, nilai, hasil] of KASUS) {
    test(`${panggilan} sends ${perintah} ${JSON.stringify(argumen)}`, async () => {
      const { pesan, catatan } = await panggil(panggilan, { ok: true, nilai });
      assert.deepEqual(Object.keys(pesan), ['id', 'perintah', 'argumen', 'kunci_jembatan']);
      assert.equal(typeof pesan.id, 'number');
      assert.equal(pesan.perintah, perintah);
      assert.deepEqual(pesan.argumen, argumen);
      assert.deepEqual(Object.keys(pesan.argumen), Object.keys(argumen));
      assert.equal(pesan.kunci_jembatan, teks.kunci);
      assert.equal(catatan.keadaan, 'terpenuhi');
      if (hasil === undefined) assert.equal(catatan.undefined, true, 'fulfils with nothing');
      else assert.deepEqual(catatan.nilai, hasil);
    });
  }

  test('a failure string becomes an Error with exactly that message', async () => {
    for (const galat of ['Kunci tidak sah.', '', 'Command simpan not allowed by ACL', 'invalid args `nilai` for command `simpan`: x']) {
      for (const panggilan of ["simpan('a', 'b')", "ambil('a')", 'daftarPrinter()', "statusPrinter('bt:')",
        "cetakHtml('bt:', '')"]) {
        const { catatan } = await panggil(panggilan, { ok: false, galat });
        assert.deepEqual(catatan.galat, { Error: true, message: galat }, `${panggilan} / ${JSON.stringify(galat)}`);
      }
    }
  });

  test('an option whose reading throws rejects the call, and nothing is sent', async () => {
    const hasil = await halaman.evaluate(async () => {
      const dari = __uji.terkirim.length;
      const opsi = { get batasDetik() { throw new Error('opsi rusak'); }, get pin() { throw 'pin rusak'; },
        get laciTerbukaSaat() { throw new Error('laci rusak'); } };
      const lebar = { get lebarMm() { throw new RangeError('lebar rusak'); } };
      const tanpaKunci = new Proxy({}, { ownKeys() { throw new Error('kunci rusak'); } });
      const c = [__uji.pantau(PelantoPerangkat.cetak('usb:A', 'G0A=', opsi)),
        __uji.pantau(PelantoPerangkat.bukaLaci('usb:A', opsi)),
        __uji.pantau(PelantoPerangkat.statusPrinter('lan:10.0.0.2', opsi)),
        __uji.pantau(PelantoPerangkat.tungguLaciTertutup('lan:10.0.0.2', opsi)),
        __uji.pantau(PelantoPerangkat.tungguLaciTertutup('lan:10.0.0.2', { get laciTerbukaSaat() { throw 7; } })),
        __uji.pantau(PelantoPerangkat.cetakHtml('usb:A', '<p>x</p>', lebar)),
        __uji.pantau(PelantoPerangkat.cetakHtml('usb:A', '<p>x</p>', tanpaKunci))];
      await Promise.all(c.map((x) => x.selesai));
      return { terkirim: __uji.terkirim.length - dari, galat: c.map((x) => x.galat) };
    });
    assert.deepEqual(hasil, {
      terkirim: 0,
      galat: [{ Error: true, message: 'opsi rusak' }, { Error: true, message: 'pin rusak' },
        { Error: true, message: 'laci rusak' }, { Error: true, message: 'opsi rusak' },
        { Error: true, message: 'Galat perangkat.' },
        { Error: true, message: 'lebar rusak' }, { Error: true, message: 'kunci rusak' }],
    });
  });

  test('a value JSON cannot write is refused with its message, and nothing is sent', async () => {
    const hasil = await halaman.evaluate(async () => {
      const dari = __uji.terkirim.length;
      const lingkar = {};
      lingkar.diri = lingkar;
      const c = [undefined, () => 1, Symbol('s'), 10n, lingkar, { toJSON() { throw new Error('rusak'); } }]
        .map((v) => __uji.pantau(PelantoPerangkat.layarPelanggan(v)));
      await Promise.all(c.map((x) => x.selesai));
      return { terkirim: __uji.terkirim.length - dari, galat: [...new Set(c.map((x) => x.galat.message))] };
    });
    assert.deepEqual(hasil, { terkirim: 0, galat: ['Pesan layar pelanggan tidak bisa dijadikan JSON.'] });
  });

  test('layarPelanggan calls go one after the other, each once the one before is answered', async () => {
    const hasil = await halaman.evaluate(async () => {
      const dari = __uji.terkirim.length;
      const c = [1, 2, 3].map((v) => __uji.pantau(PelantoPerangkat.layarPelanggan(v)));
      await new Promise((r) => setTimeout(r, 0));
      const sela = __uji.terkirim.slice(dari).map((p) => p.argumen.json);
      __uji.jawab({ id: __uji.terkirim[dari].id, ok: false, galat: 'Gagal mengirim ke layar pelanggan.' });
      await c[0].selesai;
      await new Promise((r) => setTimeout(r, 0));
      const kedua = __uji.terkirim.slice(dari).map((p) => p.argumen.json);
      __uji.jawab({ id: __uji.terkirim[dari + 1].id, ok: true, nilai: true });
      await c[1].selesai;
      await new Promise((r) => setTimeout(r, 0));
      __uji.jawab({ id: __uji.terkirim[dari + 2].id, ok: true, nilai: false });
      await c[2].selesai;
      return { sela, kedua, akhir: c.map(({ keadaan, nilai }) => [keadaan, nilai]) };
    });
    // A refused call does not hold up the next.
    assert.deepEqual(hasil, {
      sela: ['1'],
      kedua: ['1', '2'],
      akhir: [['ditolak', undefined], ['terpenuhi', true], ['terpenuhi', false]],
    });
  });

  test('answers that come back out of order settle their own calls', async () => {
    const hasil = await halaman.evaluate(async () => {
      const dari = __uji.terkirim.length;
      const c = ['a', 'b', 'c', 'd'].map((k) => __uji.pantau(PelantoPerangkat.ambil(k)));
      const [a, b, cc, d] = __uji.terkirim.slice(dari).map((p) => p.id);
      __uji.jawab({ id: cc, ok: true, nilai: 'nilai c' });
      __uji.jawab({ id: a, ok: false, galat: 'galat a' });
      __uji.jawab({ id: Math.max(a, b, cc, d) + 100, ok: true, nilai: 'tak dikenal' });
      __uji.jawab({ id: d, ok: true, nilai: null });
      await new Promise((r) => setTimeout(r, 0));
      const sela = c.map((x) => x.keadaan);
      __uji.jawab({ id: b, ok: true, nilai: 'nilai b' });
      __uji.jawab({ id: cc, ok: true, nilai: 'jawaban kedua' });
      await Promise.all(c.map((x) => x.selesai));
      return { sela, akhir: c.map(({ keadaan, nilai, galat }) => ({ keadaan, nilai, galat })) };
    });
    assert.deepEqual(hasil.sela, ['ditolak', 'tertunda', 'terpenuhi', 'terpenuhi']);
    assert.deepEqual(hasil.akhir, [
      { keadaan: 'ditolak', nilai: undefined, galat: { Error: true, message: 'galat a' } },
      { keadaan: 'terpenuhi', nilai: 'nilai b', galat: undefined },
      { keadaan: 'terpenuhi', nilai: 'nilai c', galat: undefined },
      { keadaan: 'terpenuhi', nilai: null, galat: undefined },
    ]);
  });
});

describe('failures the bridge object may hand back', () => {
  // A stand-in bridge object, set before the script, that the test can
  // change or remove between calls.
  const JEMBATAN_PALSU = `window.__pelantoJembatan = {
    invoke(perintah, argumen) {
      window.__panggilan.push({ perintah, argumen });
      return window.__balas();
    },
  };
  window.__panggilan = [];
  window.__balas = () => Promise.resolve(null);`;

  let konteks;
  let halaman;
  before(async () => ({ konteks, halaman } = await halamanLayanan({ webview: null, skrip: false, sebelum: [JEMBATAN_PALSU, teks.perangkat] })));
  after(() => konteks?.close());

  async function tolakDengan(nilai) {
    return halaman.evaluate(async (bentuk) => {
      const e = new Function(`return ${bentuk}`)();
      window.__balas = () => Promise.reject(e);
      const c = __uji.pantau(PelantoPerangkat.simpan('a', 'b'));
      await c.selesai;
      return c.galat;
    }, nilai);
  }

  const KASUS = [
    ["'Printer tidak menjawab.'", 'Printer tidak menjawab.'],
    ["''", ''],
    ["new Error('Rusak di dalam.')", 'Rusak di dalam.'],
    ["({ message: 'Objek dengan pesan.' })", 'Objek dengan pesan.'],
    ["({ message: '' })", 'Galat perangkat.'],
    ["new Error('')", 'Galat perangkat.'],
    ['({})', 'Galat perangkat.'],
    ['undefined', 'Galat perangkat.'],
    ['null', 'Galat perangkat.'],
    ['42', 'Galat perangkat.'],
    ['false', 'Galat perangkat.'],
  ];
  for (const [bentuk, pesan] of KASUS) {
    test(`rejection with ${bentuk} → Error(${JSON.stringify(pesan)})`, async () => {
      assert.deepEqual(await tolakDengan(bentuk), { Error: true, message: pesan });
    });
  }

  test('no usable bridge object: "Perangkat tidak tersedia.", and the next call looks again', async () => {
    const hasil = await halaman.evaluate(async () => {
      const asli = window.__pelantoJembatan;
      window.__balas = () => Promise.resolve('ada');
      const coba = async () => {
        const c = __uji.pantau(PelantoPerangkat.ambil('a'));
        await c.selesai;
        return c.keadaan === 'terpenuhi' ? c.nilai : c.galat;
      };
      const urutan = [];
      for (const ganti of [undefined, null, {}, { invoke: 'bukan fungsi' }, asli]) {
        window.__pelantoJembatan = ganti;
        urutan.push(await coba());
      }
      delete window.__pelantoJembatan;
      urutan.push(await coba());
      window.__pelantoJembatan = { invoke: () => Promise.resolve('objek lain') };
      urutan.push(await coba());
      return urutan;
    });
    const tidak = { Error: true, message: 'Perangkat tidak tersedia.' };
    assert.deepEqual(hasil, [tidak, tidak, tidak, tidak, 'ada', tidak, 'objek lain']);
  });

  test('invoke gets the command and an argument object, and a throwing invoke still rejects', async () => {
    const hasil = await halaman.evaluate(async () => {
      window.__pelantoJembatan = {
        invoke(perintah, argumen) {
          window.__panggilan.push({ perintah, argumen });
          throw new TypeError('tidak bisa dikirim');
        },
      };
      window.__panggilan.length = 0;
      const c = __uji.pantau(PelantoPerangkat.daftarPrinter());
      await c.selesai;
      return { galat: c.galat, panggilan: window.__panggilan };
    });
    assert.deepEqual(hasil, {
      galat: { Error: true, message: 'tidak bisa dikirim' },
      panggilan: [{ perintah: 'daftar_printer', argumen: {} }],
    });
  });
});

describe('window.open', () => {
  // The web view's own window.open, as the script finds it: records its
  // receiver and arguments.
  const BUKA_DICATAT = `window.__buka = [];
  window.open = function () {
    window.__buka.push({ diri: this === window, argumen: Array.from(arguments), jumlah: arguments.length });
    return 'jendela asli';
  };`;

  let konteks;
  let halaman;
  before(async () => ({ konteks, halaman } = await halamanLayanan({ sebelum: [BUKA_DICATAT] })));
  after(() => konteks?.close());

  const PENGGANTI = [
    [],
    [''],
    [null],
    [undefined],
    [undefined, 'struk'],
    ['', '_blank'],
    ['about:blank'],
    ['about:blank', 'cetak'],
    ['about:blank', '_blank', 'width=400,height=600'],
  ];
  const ASLI = [
    [0],
    ['about:blank#struk'],
    ['about:blank?x'],
    ['About:blank'],
    [' about:blank'],
    [`${ASAL_LAYANAN}/laporan`, '_blank', 'noopener'],
    ['/struk/17', 'struk', 'popup', 'lebih'],
    ['https://contoh.test/'],
  ];

  test('takes one named parameter', async () => {
    assert.equal(await halaman.evaluate(() => window.open.length), 1);
  });

  for (const argumen of PENGGANTI) {
    test(`open(${argumen.map((a) => JSON.stringify(a) ?? 'undefined').join(', ')}) → a blank window substitute`, async () => {
      const d = await halaman.evaluate((argumen) => {
        window.__buka.length = 0;
        const w = window.open(...argumen);
        return {
          anggota: Object.keys(w),
          dokumen: Object.keys(w.document),
          fungsi: [w.close, w.focus, w.print, w.document.write, w.document.close].every((f) => typeof f === 'function'),
          lain: w !== window.open(...argumen),
          asli: window.__buka.length,
        };
      }, argumen);
      assert.deepEqual(d, { anggota: ['document', 'close', 'focus', 'print'], dokumen: ['write', 'close'], fungsi: true, lain: true, asli: 0 });
    });
  }

  for (const argumen of ASLI) {
    test(`open(${argumen.map((a) => JSON.stringify(a)).join(', ')}) → the web view's own, with every argument`, async () => {
      const d = await halaman.evaluate((argumen) => {
        window.__buka.length = 0;
        const hasil = window.open(...argumen);
        return { hasil, buka: window.__buka };
      }, argumen);
      assert.deepEqual(d, { hasil: 'jendela asli', buka: [{ diri: true, argumen, jumlah: argumen.length }] });
    });
  }

  test("a substitute's close, focus and print do nothing, before or after its document is closed", async () => {
    const d = await halaman.evaluate(() => {
      window.__buka.length = 0;
      const w = window.open();
      const hasil = [w.close(), w.focus(), w.print()];
      w.document.close();
      hasil.push(w.close(), w.focus(), w.print(), w.document.write('x'));
      return { hasil, bingkai: document.querySelectorAll('iframe').length, buka: window.__buka.length };
    });
    assert.deepEqual(d, { hasil: [undefined, undefined, undefined, undefined, undefined, undefined, undefined], bingkai: 0, buka: 0 });
  });
});
