// The page side of the command bridge: one fixed global, messages out
// through the web view's transport, answers matched by id, and a key that
// page scripts can neither read nor redirect.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ASAL_LAYANAN, HALAMAN_KOSONG, buatKonteks, siapkanUji } from './bantu.mjs';

let teks;
let peramban;
before(async () => ({ teks, peramban } = await siapkanUji()));
after(async () => { await peramban?.close(); });

const RUTE = { [`${ASAL_LAYANAN}/`]: HALAMAN_KOSONG, 'https://contoh.test/': HALAMAN_KOSONG };

async function halamanDengan(opsi = {}, url = `${ASAL_LAYANAN}/`) {
  const { konteks } = await buatKonteks(peramban, teks, { rute: RUTE, ...opsi });
  const halaman = await konteks.newPage();
  await halaman.goto(url);
  return { konteks, halaman };
}

describe('the global', () => {
  let konteks;
  let halaman;
  before(async () => ({ konteks, halaman } = await halamanDengan({}, 'https://contoh.test/')));
  after(() => konteks?.close());

  test('is one fixed, hidden, frozen object with invoke, on any origin', async () => {
    const d = await halaman.evaluate(() => {
      const p = Object.getOwnPropertyDescriptor(window, '__pelantoJembatan');
      const j = window.__pelantoJembatan;
      const ganti = [
        () => { window.__pelantoJembatan = {}; },
        () => { delete window.__pelantoJembatan; },
        () => { j.invoke = () => 1; },
        () => { j.lain = 1; },
      ].map((f) => { try { f(); return 'diam'; } catch (e) { return e.constructor.name; } });
      const gantiKetat = [
        'window.__pelantoJembatan = {}', 'delete window.__pelantoJembatan', '__pelantoJembatan.invoke = null',
      ].map((s) => { try { new Function('"use strict";' + s)(); return 'diam'; } catch (e) { return e.constructor.name; } });
      return {
        atribut: [p.writable, p.enumerable, p.configurable, 'get' in p],
        beku: Object.isFrozen(j),
        anggota: Object.keys(j),
        invoke: typeof j.invoke,
        tetap: window.__pelantoJembatan === j && j.invoke === p.value.invoke,
        terdaftar: Object.keys(window).includes('__pelantoJembatan'),
        ganti,
        gantiKetat,
      };
    });
    assert.deepEqual(d, {
      atribut: [false, false, false, false],
      beku: true,
      anggota: ['invoke'],
      invoke: 'function',
      tetap: true,
      terdaftar: false,
      ganti: ['diam', 'diam', 'diam', 'diam'],
      gantiKetat: ['TypeError', 'TypeError', 'TypeError'],
    });
  });

  test('is the only global the script adds', async () => {
    const { konteks: k2 } = await buatKonteks(peramban, teks, { rute: RUTE, skrip: false });
    try {
      const tanpa = await k2.newPage();
      await tanpa.goto('https://contoh.test/');
      const nama = () => Object.getOwnPropertyNames(window);
      const [a, b] = [await tanpa.evaluate(nama), await halaman.evaluate(nama)];
      assert.deepEqual(b.filter((n) => !a.includes(n)), ['__pelantoJembatan']);
    } finally {
      await k2.close();
    }
  });

  test('a second run of the script changes nothing', async () => {
    const d = await halaman.evaluate((skrip) => {
      const j = window.__pelantoJembatan;
      let galat = null;
      try { (0, eval)(skrip); } catch (e) { galat = String(e); }
      const dari = __uji.terkirim.length;
      j.invoke('ambil', { kunci: 'a' });
      return { galat, sama: window.__pelantoJembatan === j, dikirim: __uji.terkirim.length - dari };
    }, teks.jembatan);
    assert.deepEqual(d, { galat: null, sama: true, dikirim: 1 });
  });
});

test('without chrome.webview at document start nothing is defined', async () => {
  const TANPA = [
    ['no chrome.webview', null],
    ['postMessage is not a function', 'window.chrome = window.chrome || {}; window.chrome.webview = { postMessage: 1, addEventListener() {} };'],
  ];
  for (const [nama, webview] of TANPA) {
    const { konteks, halaman } = await halamanDengan({ webview });
    try {
      const d = await halaman.evaluate(async () => {
        const c = __uji.pantau(PelantoPerangkat.ambil('a'));
        await c.selesai;
        return { ada: '__pelantoJembatan' in window, galat: c.galat };
      });
      assert.deepEqual(d, { ada: false, galat: { Error: true, message: 'Perangkat tidak tersedia.' } }, nama);
    } finally {
      await konteks.close();
    }
  }
});

describe('requests and answers', () => {
  let konteks;
  let halaman;
  before(async () => ({ konteks, halaman } = await halamanDengan()));
  after(() => konteks?.close());

  test('each call posts one message with a fresh id, the command, its arguments and the key', async () => {
    const pesan = await halaman.evaluate(() => {
      const dari = __uji.terkirim.length;
      __pelantoJembatan.invoke('simpan', { kunci: 'k', nilai: 'v' });
      __pelantoJembatan.invoke('daftar_printer', {});
      __pelantoJembatan.invoke('layar_penuh', { nyala: true, lain: [1, 'dua', null] });
      __pelantoJembatan.invoke('ambil');
      return __uji.terkirim.slice(dari);
    });
    assert.equal(pesan.length, 4);
    for (const p of pesan) {
      assert.deepEqual(Object.keys(p), ['id', 'perintah', 'argumen', 'kunci_jembatan']);
      assert.equal(typeof p.id, 'number');
      assert.match(p.kunci_jembatan, /^[0-9a-f]{32}$/);
      assert.equal(p.kunci_jembatan, teks.kunci);
    }
    assert.equal(new Set(pesan.map((p) => p.id)).size, 4, 'ids differ');
    assert.deepEqual(pesan.map(({ perintah, argumen }) => [perintah, argumen]), [
      ['simpan', { kunci: 'k', nilai: 'v' }],
      ['daftar_printer', {}],
      ['layar_penuh', { nyala: true, lain: [1, 'dua', null] }],
      ['ambil', {}],
    ]);
  });

  test('an answer settles the call with its id: ok → nilai, not ok → the galat string', async () => {
    const JAWABAN = [
      [{ ok: true, nilai: null }, { keadaan: 'terpenuhi', nilai: null }],
      [{ ok: true, nilai: '' }, { keadaan: 'terpenuhi', nilai: '' }],
      [{ ok: true, nilai: 0 }, { keadaan: 'terpenuhi', nilai: 0 }],
      [{ ok: true, nilai: false }, { keadaan: 'terpenuhi', nilai: false }],
      [{ ok: true, nilai: [{ id: 'usb:A', nama: 'A', jenis: 'usb' }] }, { keadaan: 'terpenuhi', nilai: [{ id: 'usb:A', nama: 'A', jenis: 'usb' }] }],
      [{ ok: false, galat: 'Kunci tidak sah.' }, { keadaan: 'ditolak', galat: { nilai: 'Kunci tidak sah.' } }],
      [{ ok: false, galat: '' }, { keadaan: 'ditolak', galat: { nilai: '' } }],
    ];
    const hasil = await halaman.evaluate(async (jawaban) => {
      const dari = __uji.terkirim.length;
      const c = jawaban.map(() => __uji.pantau(__pelantoJembatan.invoke('ambil', { kunci: 'x' })));
      const id = __uji.terkirim.slice(dari).map((p) => p.id);
      // Answer from last to first.
      for (let i = jawaban.length - 1; i >= 0; i -= 1) __uji.jawab({ id: id[i], ...jawaban[i] });
      await Promise.all(c.map((x) => x.selesai));
      return c.map(({ keadaan, nilai, galat }) => (keadaan === 'terpenuhi' ? { keadaan, nilai } : { keadaan, galat }));
    }, JAWABAN.map(([j]) => j));
    assert.deepEqual(hasil, JAWABAN.map(([, h]) => h));
  });

  test('messages that are malformed or match no pending call are ignored', async () => {
    const hasil = await halaman.evaluate(async () => {
      const dari = __uji.terkirim.length;
      const c = __uji.pantau(__pelantoJembatan.invoke('ambil', { kunci: 'x' }));
      const { id } = __uji.terkirim[dari];
      const abaikan = [
        null, undefined, 'teks', 42, true, [], {},
        [id, true, 'dalam larik'],
        { id: String(id), ok: true, nilai: 'id teks' },
        { id: id + 0.5, ok: true, nilai: 'id pecahan' },
        { id: id + 1000, ok: true, nilai: 'id tak dikenal' },
        { id: -1, ok: false, galat: 'id tak dikenal' },
        { id, nilai: 'tanpa ok' },
        { id, ok: 'true', nilai: 'ok teks' },
        { id, ok: 1, nilai: 'ok angka' },
        Object.create({ id, ok: true, nilai: 'warisan' }),
      ];
      for (const data of abaikan) __uji.jawab(data);
      await new Promise((r) => setTimeout(r, 50));
      const sela = c.keadaan;
      __uji.jawab({ id, ok: true, nilai: 'jawaban sah' });
      await c.selesai;
      return { sela, akhir: c.nilai };
    });
    assert.deepEqual(hasil, { sela: 'tertunda', akhir: 'jawaban sah' });
  });

  test('every document numbers from a start of its own, so an earlier document\'s answer settles nothing', async () => {
    const { konteks: k, halaman: h } = await halamanDengan();
    try {
      const dokumen = [];
      for (let i = 0; i < 3; i += 1) {
        if (i > 0) await h.goto(`${ASAL_LAYANAN}/`);
        dokumen.push(await h.evaluate(() => {
          window.__c = [0, 1].map(() => __uji.pantau(__pelantoJembatan.invoke('ambil', { kunci: 'k' })));
          return __uji.terkirim.map((p) => p.id);
        }));
      }
      for (const [a, b] of dokumen) {
        assert.ok(Number.isSafeInteger(a) && a >= 1 && a < 2 ** 51 + 2, `id ${a}`);
        assert.equal(b, a + 1);
      }
      assert.equal(new Set(dokumen.map(([a]) => a)).size, 3, 'each document starts elsewhere');

      // The last document gets the earlier documents' answers, then its own.
      const hasil = await h.evaluate(async ({ basi, sendiri }) => {
        for (const id of basi) __uji.jawab({ id, ok: false, galat: 'jawaban dokumen lama' });
        await new Promise((r) => setTimeout(r, 50));
        const sela = __c.map((c) => c.keadaan);
        sendiri.forEach((id, i) => __uji.jawab({ id, ok: true, nilai: `sendiri ${i}` }));
        await Promise.all(__c.map((c) => c.selesai));
        return { sela, akhir: __c.map((c) => c.nilai) };
      }, { basi: dokumen.slice(0, 2).flat(), sendiri: dokumen[2] });
      assert.deepEqual(hasil, { sela: ['tertunda', 'tertunda'], akhir: ['sendiri 0', 'sendiri 1'] });
    } finally {
      await k.close();
    }
  });

  test('an argument that cannot be posted rejects that call only', async () => {
    const hasil = await halaman.evaluate(async () => {
      const lingkar = {};
      lingkar.diri = lingkar;
      const gagal = __uji.pantau(__pelantoJembatan.invoke('simpan', lingkar));
      await gagal.selesai;
      const dari = __uji.terkirim.length;
      const lanjut = __uji.pantau(__pelantoJembatan.invoke('hapus', { kunci: 'a' }));
      __uji.jawab({ id: __uji.terkirim[dari].id, ok: true, nilai: null });
      await lanjut.selesai;
      return [gagal.keadaan, gagal.galat.Error, lanjut.keadaan];
    });
    assert.deepEqual(hasil, ['ditolak', true, 'terpenuhi']);
  });
});

describe('a hostile page', () => {
  // Page code that runs after the shell's scripts: it swaps the transport
  // and patches every built-in the bridge might use, noting every string
  // that passes through its hooks. Returns a function that undoes it all,
  // so that Playwright itself keeps working once the test has looked.
  const SERANG = `
    const dilihat = window.__dilihat = [];
    const stringify = JSON.stringify;
    const defineProperty = Object.defineProperty;
    const getOwn = Object.getOwnPropertyDescriptor;
    const reflectApply = Reflect.apply;
    let sibuk = false;
    const catat = (x) => {
      if (sibuk) return;
      sibuk = true;
      try { dilihat.push(typeof x === 'string' ? x : stringify(x)); } catch (e) { dilihat.push('?'); }
      sibuk = false;
    };
    const pulih = [];
    const pasang = (objek, nama, sifat) => {
      const lama = getOwn(objek, nama);
      defineProperty(objek, nama, { configurable: true, ...sifat });
      pulih.push(() => (lama ? defineProperty(objek, nama, lama) : delete objek[nama]));
    };
    const ganti = (objek, nama, value) => pasang(objek, nama, { writable: true, value });

    const webview = window.chrome.webview;
    ganti(webview, 'postMessage', (m) => catat(m));
    ganti(webview, 'addEventListener', () => {});
    ganti(window.chrome, 'webview', { postMessage: (m) => catat(m), addEventListener() {}, removeEventListener() {} });
    ganti(Object.prototype, 'toJSON', function () { catat(Object.entries(this)); return this; });
    for (const nama of ['kunci_jembatan', 'perintah', 'argumen', 'id', 'terima', 'tolak']) {
      pasang(Object.prototype, nama, { set(v) { catat(v); }, get() { return undefined; } });
    }
    for (const nama of ['call', 'apply', 'bind']) {
      const asli = Function.prototype[nama];
      ganti(Function.prototype, nama, function (...a) { catat(a); return reflectApply(asli, this, a); });
    }
    ganti(Reflect, 'apply', (f, t, a) => { catat(a); return reflectApply(f, t, a); });
    ganti(JSON, 'stringify', (...a) => { catat(a); return reflectApply(stringify, JSON, a); });
    const asliSet = Map.prototype.set;
    ganti(Map.prototype, 'set', function (k, v) { catat([k, v]); return reflectApply(asliSet, this, [k, v]); });
    ganti(Object, 'create', () => ({}));
    ganti(Object, 'freeze', (o) => o);
    ganti(Object, 'defineProperty', (o) => o);
    ganti(window, 'Promise', function () { throw new Error('Promise diganti'); });
    ganti(window, 'String', (x) => { catat(x); return 'diganti'; });
    ganti(window, 'Error', function () { return { message: 'Error diganti' }; });
    return () => { while (pulih.length) pulih.pop()(); };
  `;

  let konteks;
  let halaman;
  before(async () => ({ konteks, halaman } = await halamanDengan()));
  after(() => konteks?.close());

  test('cannot swap the transport, read the key, or stop answers from arriving', async () => {
    const d = await halaman.evaluate(async (serang) => {
      const dari = __uji.terkirim.length;
      const pulihkan = new Function(serang)();
      let c;
      let c2;
      let pesan;
      try {
        c = __uji.pantau(PelantoPerangkat.ambil('meja'));
        c2 = __uji.pantau(__pelantoJembatan.invoke('simpan', { kunci: 'a', nilai: 'b' }));
        pesan = __uji.terkirim.slice(dari);
        __uji.jawab({ id: pesan[0].id, ok: true, nilai: 'tersimpan' });
        __uji.jawab({ id: pesan[1].id, ok: false, galat: 'Gagal.' });
        await c.selesai;
        await c2.selesai;
      } finally {
        pulihkan();
      }
      return {
        pesan: pesan.map(({ perintah, argumen, kunci_jembatan: k }) => ({ perintah, argumen, k })),
        hasil: [c.keadaan, c.nilai, c2.keadaan, c2.galat],
        dilihat: window.__dilihat.slice(),
      };
    }, SERANG);
    assert.deepEqual(d.pesan, [
      { perintah: 'ambil', argumen: { kunci: 'meja' }, k: teks.kunci },
      { perintah: 'simpan', argumen: { kunci: 'a', nilai: 'b' }, k: teks.kunci },
    ]);
    assert.deepEqual(d.hasil, ['terpenuhi', 'tersimpan', 'ditolak', { nilai: 'Gagal.' }]);
    assert.ok(d.dilihat.length > 0, 'the hooks ran');
    for (const s of d.dilihat) assert.ok(!s.includes(teks.kunci), `the page saw the key: ${s}`);
  });

  test('finds the key nowhere it can look', async () => {
    const tempat = await halaman.evaluate(() => {
      const j = window.__pelantoJembatan;
      const teks = [
        Function.prototype.toString.call(j.invoke),
        JSON.stringify(Object.getOwnPropertyNames(j.invoke)),
        document.documentElement.outerHTML,
      ];
      for (const nama of Object.getOwnPropertyNames(window)) {
        try {
          const v = window[nama];
          if (typeof v === 'string') teks.push(v);
          if (typeof v === 'function') teks.push(Function.prototype.toString.call(v));
        } catch (e) { /* a cross-origin or throwing property */ }
      }
      // A getter on the argument object runs while the message is built and
      // sent: what can it see of its callers?
      j.invoke('ambil', { get kunci() { teks.push(new Error().stack); return 'a'; } });
      return teks;
    });
    for (const s of tempat) assert.ok(!s.includes(teks.kunci), `the key is visible: ${s.slice(0, 200)}`);
  });
});
