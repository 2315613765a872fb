import {serve, launch} from './harness.mjs';
import fs from 'node:fs';
const {server, origin} = await serve('/work/wt-web/build-web');
const c = await launch();
const page = await c.browser.newPage();
page.on('pageerror', e => console.log('pageerror', String(e)));
await page.goto(origin + '/index.html#input=A');
await page.waitForFunction(() => document.body.dataset.explained === document.body.dataset.updates, {polling: 20, timeout: 120000});
console.log(await page.evaluate(async (text) => {
  const w = new Worker('./explain_worker.js', {type: 'module'});
  const bytes = new TextEncoder().encode(text);
  const out = [];
  for (let i = 0; i < 4; i++) {
    const t = performance.now();
    await new Promise((res) => { w.onmessage = res; w.postMessage({bytes, tag: i}); });
    out.push(Math.round(performance.now() - t));
  }
  return out.join(' ');
}, fs.readFileSync(process.argv[2], 'utf8')));
await c.close(); server.close();
