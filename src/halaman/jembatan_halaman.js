// Page side of the command bridge. The shell adds this text before every
// other document-start script, so it runs before any script of the page.
//
// Everything the bridge depends on is taken here, while the page is still
// untouched: the run's key, the transport of the web view, and the few
// built-ins used later. Page scripts run afterwards and may patch prototypes
// or globals at will; they can neither read the key nor swap the transport.
(function () {
  'use strict';

  var webview = window.chrome && window.chrome.webview;
  if (!webview || typeof webview.postMessage !== 'function' ||
      typeof webview.addEventListener !== 'function') {
    return; // not inside the shell's web view: nothing to bridge to
  }
  if (Object.prototype.hasOwnProperty.call(window, '__pelantoJembatan')) {
    return;
  }

  var kunci = '__KUNCI_JEMBATAN__';
  var kirim = webview.postMessage;
  var terapkan = Reflect.apply;
  var punyaSendiri = Object.prototype.hasOwnProperty;
  var Janji = Promise;
  var Teks = String;

  // Calls waiting for their answer, by id. No prototype, so no lookup here
  // can reach a property that the page has put on Object.prototype.
  var tertunda = Object.create(null);
  var nomor = nomorAwal();

  // Ids count up from a random start below 2^51 drawn afresh in every
  // document, so an answer meant for a request of an earlier document of
  // this web view cannot match a request of this one. Below 2^51 every id
  // stays an exact integer, with room for a fraction beside it.
  function nomorAwal() {
    try {
      var acak = new Uint32Array(2);
      crypto.getRandomValues(acak);
      return (acak[0] & 0x7ffff) * 4294967296 + acak[1];
    } catch (e) {
      return Math.floor(Math.random() * 2251799813685248);
    }
  }

  function milik(objek, nama) {
    return terapkan(punyaSendiri, objek, [nama]) ? objek[nama] : undefined;
  }

  // Answers arrive as {"id", "ok": true, "nilai"} or {"id", "ok": false,
  // "galat"}. Anything else, and any id we are not waiting for, is ignored.
  function terimaJawaban(peristiwa) {
    try {
      var data = peristiwa.data;
      if (data === null || typeof data !== 'object') return;
      var id = milik(data, 'id');
      if (typeof id !== 'number') return;
      var ok = milik(data, 'ok');
      if (ok !== true && ok !== false) return;
      var janji = tertunda[id];
      if (!janji) return;
      delete tertunda[id];
      if (ok) {
        janji.terima(milik(data, 'nilai'));
      } else {
        janji.tolak(milik(data, 'galat'));
      }
    } catch (e) {
      // A hostile answer object (a throwing getter, a proxy) is dropped.
    }
  }

  // Sends one request and returns a promise for its answer. The promise
  // fulfils with the command's result and rejects with its failure string;
  // a request that cannot be posted at all rejects with what postMessage
  // threw.
  function invoke(perintah, argumen) {
    var id = ++nomor;
    return new Janji(function (terima, tolak) {
      // Null-prototype object: serialising it cannot call a toJSON or any
      // getter that the page has added to Object.prototype, so the key
      // never passes through page code.
      var pesan = {
        __proto__: null,
        id: id,
        perintah: Teks(perintah),
        argumen: argumen === undefined ? { __proto__: null } : argumen,
        kunci_jembatan: kunci
      };
      tertunda[id] = { __proto__: null, terima: terima, tolak: tolak };
      try {
        terapkan(kirim, webview, [pesan]);
      } catch (e) {
        delete tertunda[id];
        tolak(e);
      }
    });
  }

  terapkan(webview.addEventListener, webview, ['message', terimaJawaban]);

  Object.freeze(invoke);
  Object.defineProperty(window, '__pelantoJembatan', {
    value: Object.freeze({ invoke: invoke })
  });
})();
