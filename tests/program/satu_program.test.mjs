// One program per Windows user session, with the real program over the stand-in: a second
// launch brings the first's window to the front and ends 0 without a web view of its own; 20
// launches at once leave one program with one window; a first that does not answer ends a
// second launch with status 1 and the failure dialog when Windows judges it hung, else with
// status 0 and no dialog, its hand-over taken once the first runs again.
//
// What Wine cannot show: another Windows user, or another session of the same user, each
// with a rule of their own (Wine has one user and one session per prefix); the foreground
// lock of Windows, which Wine does not enforce, so that AllowSetForegroundWindow is called
// here but not seen to matter. The profile folder is not shown to stay untouched by the second
// launch (it exists already); that it creates no web view is shown by the stand-in.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ukurPeluncuranKedua } from './ukur_peluncuran_kedua.mjs';
import { URL_LOKAL, denganPengamatDialog, denganPengamatInstans, dialogGagal, isiDialog, sampai, siapkan } from './program.mjs';

const GARIS_GAGAL = 'Pelanto Vuzoz gagal dijalankan: ';
const SEBAB_TAK_DIJAWAB = 'Pelanto Vuzoz yang sudah terbuka tidak menjawab. Tunggu sebentar, lalu buka lagi';

let uji;
before(async () => { uji = await siapkan(); });
after(() => uji?.tutup());

// Each test ends what it started, passed or not: a program left running would take the next
// test's launches.
async function denganPertama(f) {
  const pertama = await uji.mulai();
  try {
    await f(pertama);
  } finally {
    await pertama.akhiri();
  }
}

test('two launches: one window, brought back to the front; the second ends 0 with no web view', () => denganPertama(async (pertama) => {
  const target = await pertama.target();
  const sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(URL_LOKAL);
  // Minimised, and another window in front.
  assert.equal(await pertama.kecilkan(), true);
  await sampai(async () => (await pertama.jendela()).minimal, { pesan: 'the window minimised' });
  assert.equal(await pertama.lain(), true);
  assert.equal((await pertama.jendela()).depan, false);

  const halaman = async () => (await uji.chromium.halaman()).map((h) => h.id).sort();
  const sebelum = await halaman();
  const kedua = await uji.mulai();
  assert.equal(await kedua.selesai(), 0);
  // No environment, so no page and not a line from the stand-in.
  assert.deepEqual(kedua.stderr, []);
  assert.deepEqual(await halaman(), sebelum);
  const jendela = await pertama.jendela();
  assert.equal(jendela.minimal, false);
  assert.equal(jendela.depan, true);
  assert.equal(await sesi.nilai('location.href'), URL_LOKAL);

  assert.equal(await pertama.tutup(), true);
  assert.equal(await pertama.selesai(), 0);
}));

test('20 launches at once: one program with one window and the one web view, the other 19 end 0', async () => {
  // Every page the stand-in makes, for any launch, even one that ends soon after.
  const dibuat = [];
  const lepas = uji.klien.pada('Target.targetCreated', ({ targetInfo }) => {
    if (targetInfo.type === 'page') dibuat.push(targetInfo);
  });
  await uji.klien.kirim('Target.setDiscoverTargets', { discover: true });
  const sebelum = new Set((await uji.chromium.halaman()).map((h) => h.id));
  const { laporan, stderr } = await denganPengamatInstans({ layar: uji.layar, chromium: uji.chromium, cara: 'serentak', n: 20 });
  const sisa = (laporan.salinan ?? []).filter(([, kode]) => kode === null).map(([pid]) => pid);
  try {
    const catatan = `${JSON.stringify(laporan)}\n${stderr}`;
    assert.deepEqual(laporan.kode_keluar, Array(19).fill(0), catatan);
    assert.equal(laporan.berjalan, 1, catatan);
    assert.equal(laporan.jendela, 1, catatan);
    console.log(`figure: 20 launches at once, until 19 had ended: ${laporan.ms} ms`);
    // The one left goes on to its web view, and is the only one that made one: the 19 had
    // ended before its page showed, so a page any of them made was announced before.
    await sampai(async () => (await uji.chromium.halaman()).some((h) => h.url === URL_LOKAL), { ms: 60000, pesan: 'its page' });
    assert.equal(dibuat.filter((t) => !sebelum.has(t.targetId)).length, 1, JSON.stringify(dibuat));
  } finally {
    lepas();
    await uji.klien.kirim('Target.setDiscoverTargets', { discover: false });
    for (const pid of sisa) {
      const { laporan: akhir } = await denganPengamatInstans({ layar: uji.layar, cara: 'tutup', n: pid });
      assert.equal(akhir.kode_keluar, 0);
    }
  }
  assert.equal(sisa.length, 1);
  assert.equal((await uji.chromium.halaman()).filter((h) => h.url === URL_LOKAL).length, 0);
});

// Windows judges a window hung once its thread has taken no message for 5 s and is not
// waiting for one (Wine: no message got for 5 s and no wait on its queue). A thread suspended
// inside its wait for messages is therefore never judged hung, one suspended elsewhere is
// after 5 s, and which it is the test cannot choose. So the judgement is read before the
// second launch, once it is settled (past 5 s of the freeze, taken when it turns hung or at
// 6.5 s), and the outcome expected follows from it: the dialog for a hung first, else a quiet
// end and the window forward later. Each run shows one of the two, and says which; both
// are decided in the native table of the launch decision.
const DINILAI_SETELAH_MS = 6500;

test('a first whose UI thread is suspended: the dialog when judged hung, else a quiet end and the window forward later', () => denganPertama(async (pertama) => {
  const target = await pertama.target();
  await (await uji.klien.lampirkan(target)).sampaiDi(URL_LOKAL);
  assert.equal(await pertama.kecilkan(), true);
  await sampai(async () => (await pertama.jendela()).minimal, { pesan: 'the window minimised' });
  assert.equal(await pertama.bekukan(), true);
  const beku = performance.now();
  let laporan, stderr, macet;
  try {
    // Taken as soon as it turns hung; past the bound, not hung it stays while suspended.
    macet = await sampai(async () => (await pertama.macet()) || performance.now() - beku >= DINILAI_SETELAH_MS && 'tidak',
      { ms: DINILAI_SETELAH_MS + 20000, pesan: 'Windows\' judgement of the suspended first' });
    macet = macet === true;
    console.log(`the suspended first is ${macet ? '' : 'not '}judged hung: expecting ${macet ? 'the dialog' : 'a quiet end'}`);
    ({ laporan, stderr } = await denganPengamatDialog({ layar: uji.layar, chromium: uji.chromium }));
  } finally {
    assert.equal(await pertama.cairkan(), true);
  }
  const baris = stderr.split(/\r?\n/).filter(Boolean);
  if (macet) {
    assert.ok(laporan.dialog, JSON.stringify(laporan));
    assert.deepEqual(isiDialog(laporan.dialog), dialogGagal(`${SEBAB_TAK_DIJAWAB}.`));
    assert.equal(laporan.kode_keluar, 1);
    assert.deepEqual(baris, [`${GARIS_GAGAL}${SEBAB_TAK_DIJAWAB}`]);
    console.log(`figure: second launch to its dialog with the first hung: ${laporan.muncul_ms} ms`);
  } else {
    assert.equal(laporan.dialog, null, JSON.stringify(laporan));
    assert.equal(laporan.kode_keluar, 0);
    assert.deepEqual(baris, []);
    // The hand-over waited in the first's queue: the window comes forward now.
    await sampai(async () => !(await pertama.jendela()).minimal, { pesan: 'the first\'s window restored' });
  }
  // The first was only held up: it goes on, and closes as ever.
  assert.ok((await uji.chromium.halaman()).some((h) => h.id === target));
  assert.equal(await pertama.tutup(), true);
  assert.equal(await pertama.selesai(), 0);
}));

test('the figure script of the second launch works (one launch)', async () => {
  const { ms, kode_keluar } = await ukurPeluncuranKedua(uji, 1);
  assert.deepEqual(kode_keluar, [0]);
  assert.equal(ms.length, 1);
});
