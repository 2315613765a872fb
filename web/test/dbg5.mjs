import {launch} from './harness.mjs';
const c = await launch();
const page = await c.browser.newPage();
await page.setContent('<textarea id=t></textarea>');
await page.evaluate(() => {
  window.ms = [];
  document.addEventListener('keydown', (ev) => { const s = ev.timeStamp; requestAnimationFrame(() => { const ch = new MessageChannel(); ch.port1.onmessage = () => window.ms.push(performance.now() - s); ch.port2.postMessage(0); }); }, {capture: true});
});
await page.focus('#t');
for (let i = 0; i < 20; i++) { await page.keyboard.press('a'); await page.waitForFunction((k) => window.ms.length >= k, {polling: 10}, i + 1); }
const ms = await page.evaluate(() => window.ms);
console.log(ms.map(Math.round).sort((a,b)=>a-b).join(' '));
await c.close();
