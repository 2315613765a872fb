import {serve, launch} from './harness.mjs';
import fs from 'node:fs';
const {server, origin} = await serve(process.argv[3] || '/work/wt-web/build-web');
const c = await launch();
const page = await c.browser.newPage();
page.on('pageerror', e => console.log('pageerror', String(e)));
await page.goto(origin + '/index.html#input=A');
await new Promise(r => setTimeout(r, 500));
const text = fs.readFileSync(process.argv[2], 'utf8');
console.log(await page.evaluate(async (text) => {
  const m = await (await import('./lossless.js')).default();
  const bytes = new TextEncoder().encode(text);
  const out = [];
  for (let i = 0; i < 6; i++) {
    const p = m._malloc(bytes.length); m.HEAPU8.set(bytes, p);
    const t0 = performance.now(); m._lossless_web_run(p, bytes.length); const t1 = performance.now();
    m._free(p);
    const s = m._lossless_web_explanation();
    const str = new TextDecoder().decode(m.HEAPU8.subarray(s, s + m._lossless_web_explanation_size()));
    const t2 = performance.now(); JSON.parse(str); const t3 = performance.now();
    out.push(`wasm ${Math.round(t1-t0)} decode ${Math.round(t2-t1)} parse ${Math.round(t3-t2)}`);
  }
  return out.join('\n');
}, text));
await c.close(); server.close();
