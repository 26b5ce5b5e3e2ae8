/*
 * Builds the JavaScript that gives a page its chrome.webview, with the two global names filled in.
 * The script does nothing when the binding is not a function. It keeps its own references to the
 * built-ins it calls, so page code that later replaces JSON.stringify or dispatchEvent does not
 * change how messages travel.
 */
#include "skrip_webview.h"

namespace tiruan {

std::string skrip_webview(const std::string& nama_ikatan, const std::string& nama_terima) {
    // The names go between single quotes unescaped, so they must hold no quote, backslash or line
    // break.
    const std::string ikatan = "'" + nama_ikatan + "'";
    const std::string terima = "'" + nama_terima + "'";
    return R"JS((() => {
  const ikatan = globalThis[)JS" + ikatan + R"JS(];
  if (typeof ikatan !== 'function') return;
  try { delete globalThis[)JS" + ikatan + R"JS(]; } catch (e) {}
  const tulis = JSON.stringify;
  const terapkan = Reflect.apply;
  const sasaran = new EventTarget();
  const tambah = EventTarget.prototype.addEventListener;
  const buang = EventTarget.prototype.removeEventListener;
  const sebarkan = EventTarget.prototype.dispatchEvent;
  const Pesan = MessageEvent;
  const webview = {
    postMessage(pesan) { terapkan(ikatan, globalThis, [tulis(pesan)]); },
    addEventListener(jenis, f, o) { terapkan(tambah, sasaran, [jenis, f, o]); },
    removeEventListener(jenis, f, o) { terapkan(buang, sasaran, [jenis, f, o]); },
  };
  if (!globalThis.chrome) globalThis.chrome = {};
  Object.defineProperty(globalThis.chrome, 'webview', { value: webview, enumerable: true });
  Object.defineProperty(globalThis, )JS" + terima + R"JS(, {
    value: (data) => { terapkan(sebarkan, sasaran, [new Pesan('message', { data })]); },
  });
})();)JS";
}

}  // namespace tiruan
