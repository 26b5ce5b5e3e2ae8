// Every build of the web view is bounded: the real program over the WebView2 stand-in, whose
// TIRUAN_WEBVIEW2_TAK_SELESAI switch withholds a completion for good ("lingkungan": the
// environment's, "pengendali": a controller's; ":N" only the N-th environment of the process,
// or the N-th controller of an environment). A first build still waiting after 30 s is a
// start-up failure with its dialog; a rebuild still waiting is abandoned and tried again.
//
// What the stand-in cannot show: why a real runtime's completion never comes (a browser that
// still holds the profile folder, a document-start script never confirmed: the stand-in cannot
// withhold that completion), and a completion that comes after all once the build was given
// up, which the program ignores and whose controller it closes: the stand-in's withheld
// completions never come.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { URL_LOKAL, dialogGagal, isiDialog, siapkan } from './program.mjs';

const GARIS_GAGAL = 'Pelanto Vuzoz gagal dijalankan: ';
const GARIS_BERHENTI = 'Pelanto Vuzoz berhenti karena web view tidak bisa dipulihkan: ';
const SEBAB = 'web view tidak selesai dibangun dalam 30 detik';

let uji;
before(async () => { uji = await siapkan(); });
after(() => uji?.tutup());

for (const [apa, baris] of [['lingkungan', 'environment completion withheld'], ['pengendali', 'controller completion withheld']]) {
  test(`a first build whose ${apa} never completes: after 30 s the start-up failure, its dialog, status 1`, async () => {
    const mulai = Date.now();
    const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_TAK_SELESAI: apa } });
    await program.barisStderr(new RegExp(`^tiruan-webview2: ${baris}$`), 60000);
    assert.deepEqual(isiDialog(await program.dialog()), dialogGagal('Web view tidak selesai dibangun dalam 30 detik.'));
    const lama = Date.now() - mulai;
    assert.ok(lama >= 30000, `the dialog after ${lama} ms: not before the bound`);
    assert.equal(await program.selesai(), 1);
    assert.deepEqual(program.stderr.filter((b) => b.startsWith(GARIS_GAGAL) || b.startsWith(GARIS_BERHENTI)),
      [`${GARIS_GAGAL}${SEBAB}`]);
    // No page was ever made: nothing of it is left in the browser.
    assert.equal((await uji.chromium.halaman()).filter((h) => h.url === URL_LOKAL).length, 0);
  });
}

test('a rebuild whose environment never completes is abandoned after 30 s; the next try opens the page', async () => {
  const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_TAK_SELESAI: 'lingkungan:2' } });
  const target = await program.target(0);
  await (await uji.klien.lampirkan(target)).sampaiDi(URL_LOKAL);

  // The browser goes: the rebuild's first try asks for an environment that never comes.
  const mulai = Date.now();
  await uji.mulaiUlangChromium();
  await program.barisStderr(/^tiruan-webview2: environment completion withheld$/, 60000);
  const targetBaru = await program.target(1, 120000);
  const lama = Date.now() - mulai;
  assert.ok(lama >= 30000, `the next try's page after ${lama} ms: not before the bound`);
  // The next try is a whole web view: the local page, answered from the program's own assets.
  await (await uji.klien.lampirkan(targetBaru)).sampaiDi(URL_LOKAL);

  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  assert.deepEqual(program.stderr.filter((b) => b.startsWith(GARIS_GAGAL) || b.startsWith(GARIS_BERHENTI)), []);
  assert.equal(program.stderr.filter((b) => b === 'tiruan-webview2: environment completion withheld').length, 1);
});
