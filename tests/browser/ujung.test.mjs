// End to end: Chromium pages whose chrome.webview hands every bridge message
// to the headless host (the shell's own core and Windows services, under
// Wine), with the texts that host injects and serves.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import {
  ASAL_LAMA, ASAL_LAYANAN, HALAMAN_KOSONG, VERSI, WEBVIEW_HOS,
  adaHos, buatKonteks, bukaPeramban, muatTeks, sambungkanHos,
} from './bantu.mjs';

const BELUM = 'Perintah belum tersedia.';
const tanpaHos = !adaHos() && process.env.PELANTO_TEKS_MENTAH === '1'
  ? 'needs the headless host (PELANTO_HEADLESS); running on the raw source texts'
  : false;

describe('through the headless host', { skip: tanpaHos }, () => {
  let teks;
  let hos;
  let peramban;
  before(async () => {
    teks = await muatTeks({ biarkanHosTerbuka: true });
    hos = teks.hos;
    peramban = await bukaPeramban();
  });
  after(async () => {
    await peramban?.close();
    await hos?.tutup();
  });

  const RUTE = Object.fromEntries([
    `${ASAL_LAYANAN}/`, `${ASAL_LAMA}/`, 'https://contoh.test/', 'http://app.pelanto.id/', `${ASAL_LAYANAN}:8443/`,
  ].map((u) => [u, HALAMAN_KOSONG]));

  // A context whose pages send to the host; `jembatan` replaces the page
  // side of the bridge (to send a wrong key).
  async function konteksHos({ jembatan } = {}) {
    const { konteks } = await buatKonteks(peramban, teks, {
      webview: WEBVIEW_HOS,
      skrip: false,
      sebelum: [jembatan ?? teks.jembatan, ...teks.skrip.slice(1)],
      rute: RUTE,
    });
    await sambungkanHos(konteks, hos);
    return konteks;
  }

  async function buka(konteks, url) {
    const halaman = await konteks.newPage();
    await halaman.goto(url);
    return halaman;
  }

  test('the host injects the two scripts with its key and the version, and serves the local page', () => {
    assert.equal(teks.skrip.length, 2);
    assert.match(teks.kunci, /^[0-9a-f]{32}$/);
    const sumber = (jalur) => readFileSync(new URL(`../../${jalur}`, import.meta.url), 'utf8')
      .replaceAll('@HOST_LAYANAN@', 'app.pelanto.id').replaceAll('@HOST_LAYANAN_LAMA@', 'kasir.pelanto.id');
    assert.equal(teks.jembatan, sumber('src/halaman/jembatan_halaman.js').replace('__KUNCI_JEMBATAN__', teks.kunci));
    assert.equal(teks.perangkat, sumber('src/halaman/perangkat.js').replace('__VERSI__', VERSI));
    assert.equal(teks.lokal.isi, sumber('lokal/index.html'));
    assert.equal(teks.lokal.tipe, 'text/html; charset=utf-8');
  });

  test('simpan then ambil round-trips through real DPAPI, on both service hosts', async (t) => {
    const konteks = await konteksHos();
    try {
      for (const asal of [ASAL_LAYANAN, ASAL_LAMA]) {
        const halaman = await buka(konteks, `${asal}/`);
        const kunci = `uji_peramban_${randomBytes(6).toString('hex')}`;
        const nilai = `Meja 4 · ${asal} · ✓ ${randomBytes(4).toString('hex')}`;
        const hasil = await halaman.evaluate(async ({ kunci, nilai }) => {
          const c = async (p) => { const x = __uji.pantau(p); await x.selesai; return x; };
          const langkah = [];
          langkah.push(await c(PelantoPerangkat.simpan(kunci, nilai)));
          langkah.push(await c(PelantoPerangkat.ambil(kunci)));
          langkah.push(await c(PelantoPerangkat.hapus(kunci)));
          langkah.push(await c(PelantoPerangkat.ambil(kunci)));
          return langkah.map(({ keadaan, nilai: v, undefined: u, galat }) => ({ keadaan, nilai: v, undefined: u, galat }));
        }, { kunci, nilai });
        if (hasil[0].galat?.message === BELUM) {
          t.skip(`the storage commands still answer "${BELUM}"`);
          return;
        }
        assert.deepEqual(hasil, [
          { keadaan: 'terpenuhi', nilai: undefined, undefined: true, galat: undefined },
          { keadaan: 'terpenuhi', nilai, undefined: false, galat: undefined },
          { keadaan: 'terpenuhi', nilai: undefined, undefined: true, galat: undefined },
          { keadaan: 'terpenuhi', nilai: null, undefined: false, galat: undefined },
        ], asal);
      }
    } finally {
      await konteks.close();
    }
  });

  test("a command's failure reaches the page as an Error with the host's sentence", async () => {
    const konteks = await konteksHos();
    try {
      const halaman = await buka(konteks, `${ASAL_LAYANAN}/`);
      const langsung = await hos.teruskan(
        { id: 1, perintah: 'simpan', argumen: { kunci: 'Bukan Kunci', nilai: 'x' }, kunci_jembatan: teks.kunci },
        `${ASAL_LAYANAN}/`);
      assert.equal(langsung.ok, false);
      const galat = await halaman.evaluate(async () => {
        const c = __uji.pantau(PelantoPerangkat.simpan('Bukan Kunci', 'x'));
        await c.selesai;
        return c.galat;
      });
      assert.deepEqual(galat, { Error: true, message: langsung.galat });
    } finally {
      await konteks.close();
    }
  });

  test('a page of another origin calling invoke directly is refused by the access rules', async () => {
    const konteks = await konteksHos();
    try {
      for (const url of ['https://contoh.test/', 'http://app.pelanto.id/', `${ASAL_LAYANAN}:8443/`]) {
        const halaman = await buka(konteks, url);
        const d = await halaman.evaluate(async () => {
          const c = __uji.pantau(window.__pelantoJembatan.invoke('simpan', { kunci: 'a', nilai: 'b' }));
          await c.selesai;
          return { perangkat: 'PelantoPerangkat' in window, galat: c.galat };
        });
        assert.deepEqual(d, { perangkat: false, galat: { nilai: 'Command simpan not allowed by ACL' } }, url);
        await halaman.close();
      }
    } finally {
      await konteks.close();
    }
  });

  test('a message with a wrong key never settles', async () => {
    let salah;
    do salah = randomBytes(16).toString('hex'); while (salah === teks.kunci);
    const konteksSalah = await konteksHos({ jembatan: teks.jembatan.replaceAll(teks.kunci, salah) });
    const konteks = await konteksHos();
    try {
      const halamanSalah = await buka(konteksSalah, `${ASAL_LAYANAN}/`);
      const halaman = await buka(konteks, `${ASAL_LAYANAN}/`);
      const stderr = hos.stderr.length;
      const dibuang = hos.tungguStderr(stderr);
      await halamanSalah.evaluate(() => { window.__salah = __uji.pantau(PelantoPerangkat.ambil('uji_kunci_salah')); });
      const baris = await dibuang;
      assert.equal(baris.length, 1);
      assert.ok(!baris[0].includes(salah) && !baris[0].includes(teks.kunci), 'the stderr line names neither key');
      // The host has gone on: a later request with the right key is answered…
      const ok = await halaman.evaluate(async () => {
        const c = __uji.pantau(PelantoPerangkat.ambil('uji_kunci_benar'));
        await c.selesai;
        return c.keadaan;
      });
      assert.equal(ok, 'terpenuhi');
      // …while the wrong one is still waiting, and nothing is on its way.
      await new Promise((r) => setTimeout(r, 300));
      assert.equal(await halamanSalah.evaluate(() => window.__salah.keadaan), 'tertunda');
      assert.equal(hos.menunggu.size, 1);
    } finally {
      await konteksSalah.close();
      await konteks.close();
    }
  });

  test('layarPenuh switches the main window and asks to keep the display on', async (t) => {
    const konteks = await konteksHos();
    try {
      const halaman = await buka(konteks, `${ASAL_LAYANAN}/`);
      for (const [arg, layar, status] of [['ya', true, '0x80000003'], [0, false, '0x80000000']]) {
        const c = await halaman.evaluate(async (arg) => {
          const x = __uji.pantau(PelantoPerangkat.layarPenuh(arg));
          await x.selesai;
          return { keadaan: x.keadaan, undefined: x.undefined, galat: x.galat };
        }, arg);
        if (c.galat?.message === BELUM) {
          t.skip(`layar_penuh still answers "${BELUM}"`);
          return;
        }
        assert.deepEqual(c, { keadaan: 'terpenuhi', undefined: true, galat: undefined });
        const { data } = await hos.minta({ jendela_utama: true });
        assert.deepEqual([data.layar_penuh, data.status_eksekusi], [layar, status]);
      }
    } finally {
      await konteks.close();
    }
  });
});
