#!/usr/bin/env node
// A small ESC/POS network receipt printer for the tests, run inside the test's network
// namespace:  node printer_tiruan.mjs ADDRESS PORT...
// It serves one connection at a time (a later one waits, unread, until the one before has
// closed), keeps every byte each connection brought, and answers DLE EOT n (10 04 n) with the
// real-time status byte of its state. It is driven by JSON lines on stdin, each answered by
// one line on stdout; the first line it writes is {"siap":true} once it listens. It ends
// when stdin ends.
//   {"keadaan":"siap"|"hampir_habis"|"kertas_habis"|"tutup_terbuka"|"offline"|"galat"|"diam"
//              |"hanya_kertas"|"hanya_kertas_habis"}
//       "diam": takes the connection and the bytes, never answers
//       "hanya_…": answers DLE EOT 4 only (paper present, or paper end) and ignores 1, 2 and 3
//   {"sibuk":true|false}  another client holds the one connection: newcomers wait unserved
//   {"tolakKedua":true|false}  a connection that comes while another is served (its client
//                         not yet seen to close it) or while "sibuk" is reset at once instead
//                         of waiting its turn, as many network receipt printers refuse a
//                         second client
//   {"kiriman":true}      answered {"kiriman":["<base64>",…]}: every closed connection's bytes
//   {"diambil":true}      answered {"diambil":[n,…]}: the bytes each connection taken up so far
//                         has read, the one being served included (a client that sees the
//                         printer close after its own close finds its count whole here)
//   {"akhir":true}        answered {"akhir":["tutup"|"reset"|"lain",…]}: how each closed connection
//                         ended: the client's orderly close read, a reset, or neither
//   {"tiba":true}         answered {"tiba":[ms|null,…]}: when each closed connection's first byte
//                         arrived (performance.timeOrigin + performance.now(), comparable across
//                         processes of this machine), null for a connection that sent nothing
//   {"tunda":[ms1,ms2,ms3,ms4]}  each reply to DLE EOT n goes out that many ms after its request
//                         (on the connection that asked, if it is still open); [0,0,0,0] again
//                         to answer at once
//   {"laci":"tinggi"|"rendah"}  the level of the drawer connector's pin 3 while the drawer is open
//                         (the other level while closed), as DLE EOT 1 bit 2 shows it; "rendah"
//                         at the start, with the drawer closed
//   {"tutupLaci":true}    the drawer is pushed shut; answered {"ok":true,"saat":ms} (ms as in "tiba")
//   {"bacaLaci":true}     answered {"terbuka":bool,"tendangan":n}: the drawer, and the kicks so far
// The drawer opens on a kick: ESC p m t1 t2 (1B 70 m …) or DLE DC4 1 m t (10 14 01 m …).
//   {"baca":{"bps":N}}    reads each later connection at N bytes a second, as a receipt printer
//                         takes bytes only as fast as it prints them
//   {"baca":{"henti":N}}  takes exactly N bytes of each later connection and stops reading it (a
//                         printer whose paper ran out mid-job); what came past N is counted
//                         only if the client's close is read
//   {"baca":{}}           reads as fast as bytes come again
import { createServer } from 'node:net';
import { createInterface } from 'node:readline';

// The replies to n = 1 (printer), 2 (offline cause), 3 (error cause) and 4 (roll paper).
// Every reply carries the fixed bits 0x12; null: that request is ignored.
const BALASAN = {
  siap: [0x12, 0x12, 0x12, 0x12],
  hampir_habis: [0x12, 0x12, 0x12, 0x1e],           // near end: n=4 bits 2 and 3
  kertas_habis: [0x1a, 0x32, 0x12, 0x7e],           // offline, stopped by paper end, near end and end
  tutup_terbuka: [0x1a, 0x16, 0x12, 0x12],          // offline, cover open
  offline: [0x1a, 0x12, 0x12, 0x12],                // offline, no cause given
  galat: [0x1a, 0x52, 0x32, 0x12],                  // offline, error; n=3: unrecoverable
  hanya_kertas: [null, null, null, 0x12],
  hanya_kertas_habis: [null, null, null, 0x7e],
};

const [alamat, ...port] = process.argv.slice(2);
let keadaan = 'siap';
let sibuk = false;
let tolakKedua = false;
let aktif = null;         // the connection being served
const antre = [];         // connections waiting for their turn
const kiriman = [];
const tiba = [];
const akhir = [];
const diambil = [];       // the bytes each connection served has taken so far, in serving order

// The late replies and the drawer. Replies leave through jawab(); every connection's bytes go
// through a pindaiTendangan() of its own.
let tunda = [0, 0, 0, 0];
let laciTerbukaSaat = 'rendah';
let laciTerbuka = false;
let tendangan = 0;

function jawab(soket, n, balasan) {
  const pinTinggi = laciTerbuka === (laciTerbukaSaat === 'tinggi');
  const bita = n === 1 && pinTinggi ? balasan | 0x04 : balasan;
  const kirim = () => { if (!soket.destroyed && soket.writable) soket.write(Buffer.from([bita])); };
  if (tunda[n - 1] > 0) setTimeout(kirim, tunda[n - 1]); else kirim();
}

// Watches one connection's bytes for a drawer kick, also when it is split across chunks.
function pemindaiTendangan() {
  let ekor = Buffer.alloc(0);
  return (d) => {
    const baca = Buffer.concat([ekor, d]);
    for (let i = 0; i < baca.length; i++) {
      // A kick that lay whole in the chunk before was counted then.
      const escP = baca[i] === 0x1b && baca[i + 1] === 0x70 && i + 1 >= ekor.length;
      const dleDc4 = baca[i] === 0x10 && baca[i + 1] === 0x14 && baca[i + 2] === 0x01 && i + 2 >= ekor.length;
      if (escP || dleDc4) {
        laciTerbuka = true;
        tendangan++;
      }
    }
    ekor = baca.subarray(Math.max(0, baca.length - 2));
  };
}

function layani(soket) {
  aktif = soket;
  const bagian = [];
  let ekor = Buffer.alloc(0);  // the end of the last chunk, for a request split across chunks
  let pertama = null;
  const pindai = pemindaiTendangan();
  // "henti": what comes past it (read from the stack in the same chunk) is held aside, and
  // taken only when the client's close is read.
  soket.henti = baca.henti;
  soket.tertahan = Buffer.alloc(0);
  const nomor = diambil.push(0) - 1;
  const ambil = (d) => {
    diambil[nomor] += d.length;
    bagian.push(d);
    pindai(d);
  };
  soket.on('end', () => { if (soket.tertahan.length) ambil(soket.tertahan); });
  soket.on('data', (asli) => {
    let d = asli;
    if (soket.henti !== undefined && diambil[nomor] + d.length > soket.henti) {
      const boleh = Math.max(0, soket.henti - diambil[nomor]);
      soket.pause();
      soket.tertahan = Buffer.concat([soket.tertahan, d.subarray(boleh)]);
      d = d.subarray(0, boleh);
      if (!d.length) return;
    }
    pertama ??= performance.timeOrigin + performance.now();
    ambil(d);
    const baca = Buffer.concat([ekor, d]);
    for (let i = 0; i + 2 < baca.length; i++) {
      if (baca[i] !== 0x10 || baca[i + 1] !== 0x04 || i + 2 < ekor.length) continue;
      const n = baca[i + 2];
      const balasan = keadaan !== 'diam' && n >= 1 && n <= 4 ? BALASAN[keadaan][n - 1] : null;
      if (balasan !== null) jawab(soket, n, balasan);
    }
    ekor = baca.subarray(Math.max(0, baca.length - 2));
  });
  bacaTertahan(soket);
  // Done with: the client's close has been read (every byte before it too), or it failed.
  let cara = 'lain';
  soket.on('end', () => { soket.habis = true; cara = 'tutup'; });
  soket.on('error', (e) => { soket.habis = true; if (e.code === 'ECONNRESET') cara = 'reset'; });
  soket.on('close', () => {
    kiriman.push(Buffer.concat(bagian).toString('base64'));
    tiba.push(pertama);
    akhir.push(cara);
    aktif = null;
    berikut();
  });
  soket.resume();
}

// How the connections are read (the "baca" command).
let baca = {};

// Holds back the reading of one connection as `baca` says when it was taken up: the socket
// is paused whenever it is ahead of its pace, so the sender's window closes as a printer's
// full buffer would close it.
function bacaTertahan(soket) {
  const { bps } = baca;
  if (!bps) return;
  const mulai = performance.now();
  let jumlah = 0;
  soket.on('data', (d) => {
    jumlah += d.length;
    const jeda = (jumlah / bps) * 1000 - (performance.now() - mulai);
    if (jeda > 0) {
      soket.pause();
      setTimeout(() => soket.resume(), jeda);
    }
  });
}

function berikut() {
  if (aktif || sibuk) return;
  while (antre.length) {
    const s = antre.shift();
    if (!s.destroyed && s.readable) return layani(s);
  }
}

const server = [];
let menunggu = port.length;
for (const p of port) {
  const srv = createServer({ pauseOnConnect: true }, (soket) => {
    soket.on('error', () => {});
    if (!tolakKedua) {
      antre.push(soket);
      return berikut();
    }
    // Judged once the events that came with this connection have run: a client that closed
    // its connection before opening this one has been seen to close it.
    setImmediate(() => {
      if ((aktif && !aktif.habis) || sibuk || antre.some((s) => !s.destroyed)) return soket.resetAndDestroy();
      antre.push(soket);
      berikut();
    });
  });
  srv.listen(Number(p), alamat, () => {
    if (--menunggu === 0) process.stdout.write('{"siap":true}\n');
  });
  server.push(srv);
}

createInterface({ input: process.stdin }).on('line', (baris) => {
  let perintah;
  try { perintah = JSON.parse(baris); } catch { perintah = {}; }
  if (typeof perintah.keadaan === 'string') {
    if (perintah.keadaan !== 'diam' && !BALASAN[perintah.keadaan]) {
      process.stdout.write(`{"galat":"keadaan tidak dikenal"}\n`);
      return;
    }
    keadaan = perintah.keadaan;
  } else if (typeof perintah.sibuk === 'boolean') {
    sibuk = perintah.sibuk;
    berikut();
  } else if (typeof perintah.tolakKedua === 'boolean') {
    tolakKedua = perintah.tolakKedua;
  } else if (perintah.baca && typeof perintah.baca === 'object') {
    baca = perintah.baca;
  } else if (perintah.kiriman) {
    process.stdout.write(JSON.stringify({ kiriman }) + '\n');
    return;
  } else if (perintah.tiba) {
    process.stdout.write(JSON.stringify({ tiba }) + '\n');
    return;
  } else if (perintah.akhir) {
    process.stdout.write(JSON.stringify({ akhir }) + '\n');
    return;
  } else if (perintah.diambil) {
    process.stdout.write(JSON.stringify({ diambil }) + '\n');
    return;
  } else if (aturLaci(perintah)) {
    return;
  }
  process.stdout.write('{"ok":true}\n');
}).on('close', () => {
  for (const s of [aktif, ...antre]) s?.destroy();
  for (const srv of server) srv.close();
});

// The commands of the late replies and the drawer; true when `perintah` was one (answered).
function aturLaci(perintah) {
  if (Array.isArray(perintah.tunda)) {
    tunda = [0, 1, 2, 3].map((i) => Number(perintah.tunda[i]) || 0);
  } else if (perintah.laci === 'tinggi' || perintah.laci === 'rendah') {
    laciTerbukaSaat = perintah.laci;
  } else if (perintah.tutupLaci) {
    laciTerbuka = false;
    process.stdout.write(JSON.stringify({ ok: true, saat: performance.timeOrigin + performance.now() }) + '\n');
    return true;
  } else if (perintah.bacaLaci) {
    process.stdout.write(JSON.stringify({ terbuka: laciTerbuka, tendangan }) + '\n');
    return true;
  } else {
    return false;
  }
  process.stdout.write('{"ok":true}\n');
  return true;
}
