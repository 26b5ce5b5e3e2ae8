// Closing the main window ends the program with status 0 and leaves no page behind.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { URL_LOKAL, siapkan } from './program.mjs';

let uji;
before(async () => { uji = await siapkan(); });
after(() => uji?.tutup());

test('closing the window: status 0, the page and its browser context gone', async () => {
  const program = await uji.mulai();
  const target = await program.target();
  const sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(URL_LOKAL);
  const { browserContextIds: sebelum } = await uji.klien.kirim('Target.getBrowserContexts');
  assert.equal(sebelum.length, 1);

  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  assert.deepEqual(program.stderr, [`tiruan-webview2: target ${target}`]);
  const { targetInfos } = await uji.klien.kirim('Target.getTargets');
  assert.deepEqual(targetInfos.filter((t) => t.targetId === target), []);
  assert.deepEqual((await uji.klien.kirim('Target.getBrowserContexts')).browserContextIds, []);
});
