import {serve, launch} from './harness.mjs';
const {server, origin} = await serve('/work/wt-web/build-web');
const c = await launch();
const page = await c.browser.newPage();
page.on('console', m => console.log('console', m.type(), m.text()));
page.on('pageerror', e => console.log('pageerror', String(e)));
await page.goto(origin + '/index.html#input=A');
await new Promise(r => setTimeout(r, 1000));
const text = process.argv[2] ? (await import('node:fs')).readFileSync(process.argv[2], 'utf8') : '';
const r = await page.evaluate(async (text) => {
  const {run_engine} = await import('./engine.js');
  const times = [];
  let res;
  for (let i = 0; i < 5; i++) { const t = performance.now(); res = run_engine(new TextEncoder().encode(text)); times.push(performance.now() - t); }
  return [times.map(Math.round).join(' '), res.output.length, JSON.stringify(res.explanation).length, res.explanation.error, res.explanation.steps && res.explanation.steps.length];
}, text);
console.log(r);
await c.close(); server.close();
