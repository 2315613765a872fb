// The page in a real browser: opened from links and by typing, checked for
// the verdict, the warnings, the tableau as the steps replay, the downloaded
// output (byte for byte against the fixtures' expected output files), and
// its use on a phone-sized window and by keyboard.
//
//   node browser_test.mjs BUILD_WEB_DIR SOURCE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import {serve, launch, open_page, settled, updates} from './harness.mjs';

const [build, source] = process.argv.slice(2);
if (!build || !source) {
  console.error('usage: node browser_test.mjs BUILD_WEB_DIR SOURCE_DIR');
  process.exit(2);
}
const data = path.join(source, 'tests', 'data');

const lossless_word = 'veszteségmentes';
const lossy_word = 'nem veszteségmentes';

// Every NAME.in in tests/data, with its expected output NAME.out: the
// downloaded bytes must equal it and the verdict its last line.
const fixtures = fs.readdirSync(data).filter((f) => f.endsWith('.in')).map((f) => f.slice(0, -3)).sort();

// Fixtures whose warnings the page must list as the reader words them.
const warned = [
  {name: 'outside_name',
   warnings: ["line 4 'Z' is in no sub-schema", "line 5 'Z' is in no sub-schema"]},
  {name: 'not_a_dependency',
   warnings: ['line 4 not a dependency (expected LEFT->RIGHT), line ignored']},
  {name: 'nul_and_invalid_utf8', warnings: ["line 5 'A\\x00C' is in no sub-schema"]},
  {name: 'empty', warnings: ['line 1 no sub-schemas, so the verdict is always not lossless']},
  {name: 'textbook', warnings: []},
];

// Every byte percent-encoded, the plainest link a teacher's tool could make.
const link_for = (bytes) => '#input=' + [...bytes].map((b) => '%' + b.toString(16).padStart(2, '0')).join('');

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const cell = (page, table, row, column) =>
  page.$eval(`#${table} tbody tr:nth-child(${row + 1}) td:nth-of-type(${column + 1})`,
             (td) => ({text: td.textContent, changed: td.classList.contains('changed')}));
const warnings_of = (page) =>
  page.$$eval('#warnings li:not(.none)', (items) => items.map((li) => li.textContent));

// The verdict word alone: "veszteségmentes" is inside "nem veszteségmentes".
async function verdict_word(page) {
  const t = await text(page, '#verdict');
  return t.includes(lossy_word) ? lossy_word : t.includes(lossless_word) ? lossless_word : t;
}

// Rejects with message when promise has not settled within seconds.
function time_limited(promise, seconds, message) {
  let timer;
  const limit = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(message)), seconds * 1000);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// Clicks the download button and answers the bytes of the file the page
// offers. Any number of these may follow each other on one page.
async function offered(page) {
  const before = await page.evaluate(() => window.offered_downloads.length);
  await page.click('#download');
  await page.waitForFunction((n) => window.offered_downloads.length > n, {polling: 20}, before);
  return Buffer.from(await page.evaluate(async () =>
    [...new Uint8Array(await window.offered_downloads.at(-1).arrayBuffer())]));
}

// Clicks the download button and answers the bytes of the file the browser
// saved and its suggested name. Only for a page's first download: Chromium
// may hold back a tab's later downloads for a permission prompt that a
// headless browser never shows.
async function download(browser, page) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-download-'));
  const session = await browser.target().createCDPSession();
  try {
    await session.send('Browser.setDownloadBehavior',
                       {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true});
    let name = '';
    session.on('Browser.downloadWillBegin', (e) => { name = e.suggestedFilename; });
    const done = new Promise((resolve, reject) => {
      session.on('Browser.downloadProgress', (e) => {
        if (e.state === 'completed') resolve(e.guid);
        if (e.state === 'canceled') reject(new Error('download canceled'));
      });
    });
    await page.click('#download');
    const guid = await time_limited(done, 15, 'no download within 15 s');
    return {name, bytes: fs.readFileSync(path.join(dir, guid))};
  } finally {
    await session.detach();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// Replaces the input by typing; each keystroke is answered before the next
// is sent, as the page answers within its input event.
async function type_input(page, input) {
  await page.$eval('#input', (t) => t.select());
  await page.keyboard.press('Backspace');
  await page.keyboard.type(input);
  assert.equal(await page.$eval('#input', (t) => t.value), input);
  await settled(page);
}

const cases = [];
const test = (name, body) => cases.push({name, body});

test('fixtures opened from a link: verdict and the output file\'s bytes', async (ctx) => {
  assert.ok(fixtures.length > 0, 'no fixtures in ' + data);
  // One page, each fixture's link given to it in turn as a teacher's link
  // pasted into the address bar would be.
  const {page} = await ctx.open('#input=not-a-fixture');
  for (const name of fixtures) {
    const input = fs.readFileSync(path.join(data, name + '.in'));
    const expected = fs.readFileSync(path.join(data, name + '.out'));
    const before = await updates(page);
    await page.evaluate((hash) => { location.hash = hash; }, link_for(input));
    await page.waitForFunction((n) => Number(document.body.dataset.updates) > n, {polling: 20}, before);
    await settled(page);
    const word = expected.toString('latin1').endsWith('nem vesztes\xe9gmentes\n') ? lossy_word : lossless_word;
    assert.equal(await verdict_word(page), word, name);
    assert.deepEqual(await offered(page), expected, name);
  }
});

test('fixtures opened from a link: warnings with their line numbers', async (ctx) => {
  for (const f of warned) {
    const {page} = await ctx.open(link_for(fs.readFileSync(path.join(data, f.name + '.in'))));
    assert.deepEqual(await warnings_of(page), f.warnings, f.name);
    await page.close();
  }
});

test('typing updates the verdict, the address and the steps', async (ctx) => {
  const {page} = await ctx.open('#input=');
  const input = 'A,B\nB,C\n\nB->C\n';
  await type_input(page, input);
  assert.equal(await verdict_word(page), lossless_word);
  assert.equal(await page.evaluate(() => location.hash), '#input=' + encodeURIComponent(input));
  // Row 1 (A,B) holds its own symbol under C until the step equalizes it
  // with row 2 (B,C) on B.
  assert.deepEqual(await cell(page, 'initial', 0, 2), {text: 'b₁', changed: false});
  assert.deepEqual(await cell(page, 'step-tableau', 0, 2), {text: 'b₁', changed: false});
  await page.click('#step-next');
  assert.deepEqual(await cell(page, 'step-tableau', 0, 2), {text: 'a', changed: true});
  assert.deepEqual(await cell(page, 'step-tableau', 1, 2), {text: 'a', changed: false});
  assert.match(await text(page, '#step-text'), /^Step 1 of 1, pass 1: line 4 \(B->C\): rows 1 and 2 agree on B, so in column C every b₁ becomes a\.$/);
  assert.deepEqual(await cell(page, 'final', 0, 2), {text: 'a', changed: false});
  assert.equal(await page.$eval('#final tbody tr:nth-child(1)', (tr) => tr.className), 'complete');
  assert.equal(await page.$eval('#final tbody tr:nth-child(2)', (tr) => tr.className), '');

  // Turning B->C into A->C makes it lossy, and the counterexample appears.
  await page.$eval('#input', (t) => { t.focus(); t.setSelectionRange(t.value.length, t.value.length); });
  for (let i = 0; i < 'B->C\n'.length; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type('A->C\n');
  await page.waitForFunction(() => location.hash.endsWith('%0A%0AA-%3EC%0A'), {polling: 50});
  await settled(page);
  assert.equal(await verdict_word(page), lossy_word);
  assert.notEqual(await page.$eval('#counterexample', (e) => e.hidden), true);
  assert.ok((await text(page, '#counterexample')).length > 0);
});

test('a warning is shown with its line number as it is typed', async (ctx) => {
  const {page} = await ctx.open('#input=');
  await type_input(page, 'A,B\nA,C\n\nA->Z\nZ->B\n');
  assert.equal(await verdict_word(page), lossless_word);
  assert.deepEqual(await warnings_of(page),
                   ["line 4 'Z' is in no sub-schema", "line 5 'Z' is in no sub-schema"]);
  // Z is an extra column after the attributes, shaded as such.
  assert.equal(await page.$eval('#initial thead th:last-child', (th) => th.textContent), 'Z');
  assert.equal(await page.$eval('#initial thead th:last-child', (th) => th.className), 'extra');
});

test('a lossy example shows the counterexample, the preservation answer and a key', async (ctx) => {
  const {page} = await ctx.open('');
  await page.select('#examples', String(await page.$eval('#examples', (s) =>
    [...s.options].findIndex((o) => o.text === 'lossy') - 1)));
  await page.waitForFunction(() => location.hash === '#input=A%2CB%0AB%2CC%0AC%2CD%0A%0AA-%3EB%0AD-%3EC%0A', {polling: 50});
  await settled(page);
  assert.equal(await verdict_word(page), lossy_word);
  for (const id of ['#counterexample', '#preservation', '#key'])
    assert.ok((await text(page, id)).length > 0, id);
  // A and D determine B and C, and neither can be dropped.
  assert.match(await text(page, '#key'), /\bA\b.*\bD\b/);
  assert.doesNotMatch(await text(page, '#key'), /\b[BC]\b/);
});

test('an input beyond the explanation\'s limits still gets its verdict and output', async (ctx) => {
  const input = 'A\n'.repeat(2001);
  const {page} = await ctx.open('#input=' + encodeURIComponent(input));
  assert.equal(await verdict_word(page), lossless_word);
  assert.equal(await text(page, '#not-explained'),
               'The page shows no explanation: too large to explain (2001 rows, 1 columns).');
  assert.equal(await page.$eval('#explained', (e) => e.hidden), true);
  assert.deepEqual(await download(ctx.browser, page),
                   {name: 'output.txt', bytes: Buffer.from(input + '\nvesztes\xe9gmentes\n', 'latin1')});
});

test('a file opened keeps bytes the text area cannot show, until the text is edited', async (ctx) => {
  const {page} = await ctx.open('#input=');
  const before = await updates(page);
  const chooser = await page.$('#open-file');
  await chooser.uploadFile(path.join(data, 'nul_and_invalid_utf8.in'));
  await page.waitForFunction((n) => Number(document.body.dataset.updates) > n, {polling: 50}, before);
  await settled(page);
  assert.equal(await page.$eval('#input-note', (e) => e.hidden), false);
  assert.deepEqual(await download(ctx.browser, page),
                   {name: 'output.txt', bytes: fs.readFileSync(path.join(data, 'nul_and_invalid_utf8.out'))});
  // Once edited, the input is the text area's text (invalid bytes shown as U+FFFD).
  await page.$eval('#input', (t) => { t.focus(); t.setSelectionRange(t.value.length, t.value.length); });
  await page.keyboard.type('x');
  await settled(page);
  assert.equal(await page.$eval('#input-note', (e) => e.hidden), true);
  const edited = await offered(page);
  assert.ok(edited.includes(Buffer.from('\ufffd')) && !edited.includes(Buffer.from([0xff])));
});

test('a link pasted into the open page replaces the input', async (ctx) => {
  const {page} = await ctx.open('#input=A%2CB%0A');
  const before = await updates(page);
  await page.evaluate(() => { location.hash = '#input=A%2CB%0AB%2CC%0A%0AB-%3EA%0A'; });
  await page.waitForFunction((n) => Number(document.body.dataset.updates) > n, {polling: 50}, before);
  await settled(page);
  assert.equal(await page.$eval('#input', (t) => t.value), 'A,B\nB,C\n\nB->A\n');
  assert.equal(await verdict_word(page), lossless_word);
});

test('on a phone-sized window nothing but the tableaux scrolls sideways', async (ctx) => {
  const wide = 'A,B,C,D,E,F,G,H,I,J,K,L\nA,M,N,O,P,Q,R,S,T,U,V,W\n\nA->B\n';
  const {page} = await ctx.open('#input=' + encodeURIComponent(wide), {width: 360, height: 740});
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  for (const id of ['#input', '#download', '#step-next', '#verdict']) {
    const box = await page.$eval(id, (e) => { const r = e.getBoundingClientRect(); return [r.left, r.right]; });
    assert.ok(box[0] >= 0 && box[1] <= 360, id);
  }
});

test('a long tableau draws the rows its box scrolls to', async (ctx) => {
  // 150 rows a<r>,K: K->a150 gives every row a150's distinguished symbol.
  let input = '';
  for (let r = 1; r <= 150; r++) input += `a${r},K\n`;
  const {page} = await ctx.open('#input=' + encodeURIComponent(input + '\nK->a150\n'));
  const drawn = (table) => page.$$eval(`#${table} tbody tr:not(.spacer) .row-number`,
                                       (spans) => spans.map((s) => Number(s.textContent)));
  const before = await drawn('final');
  assert.ok(before.includes(1) && !before.includes(150), String(before));
  // A box out of sight is not laid out, so it is brought into view first.
  await page.$eval('#final', (t) => new Promise((resolve) => {
    t.parentElement.scrollIntoView();
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
  await page.$eval('#final', (t) => { t.parentElement.scrollTop = t.parentElement.scrollHeight; });
  await page.waitForFunction(() => [...document.querySelectorAll('#final .row-number')]
    .some((s) => s.textContent === '150'), {polling: 20});
  const after = await drawn('final');
  assert.ok(!after.includes(1), String(after));
  const a150_of_row_149 = await page.$eval('#final', (t) => {
    const column = [...t.tHead.rows[0].cells].findIndex((th) => th.textContent === 'a150');
    const row = [...t.tBodies[0].rows].find((tr) => tr.querySelector('.row-number')?.textContent === '149');
    return row.cells[column].textContent;
  });
  assert.equal(a150_of_row_149, 'a');
});

test('the steps replay by keyboard alone', async (ctx) => {
  const {page} = await ctx.open('#input=' + encodeURIComponent('A,B,C\nB,D\n\nA->C\nB->A\n'));
  await page.focus('#step-slider');
  await page.keyboard.press('ArrowRight');
  assert.match(await text(page, '#step-text'), /^Step 1 of 2, pass 1: line 5 \(B->A\)/);
  await page.focus('#step-next');
  await page.keyboard.press('Enter');
  assert.match(await text(page, '#step-text'), /^Step 2 of 2, pass 2: line 4 \(A->C\)/);
  assert.equal(await page.$eval('#step-next', (b) => b.disabled), true);
  await page.focus('#step-prev');
  await page.keyboard.press('Space');
  assert.match(await text(page, '#step-text'), /^Step 1 of 2/);
});

const {server, origin} = await serve(build);
const chromium = await launch();
const pages = [];
const ctx = {
  browser: chromium.browser,
  async open(hash, viewport) {
    const p = await open_page(chromium.browser, origin, hash, viewport);
    pages.push(p);
    return p;
  },
};
// A case that waits on something that never comes fails after this long
// instead of holding up the run until ctest's timeout.
const case_seconds = 120;
let failed = 0;
for (const c of cases) {
  try {
    const start = Date.now();
    await time_limited(c.body(ctx), case_seconds, `not done within ${case_seconds} s`);
    console.log(`ok    ${c.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL  ${c.name}\n${e.stack}`);
  }
  // Pages left open are background tabs, which draw no frames.
  for (const p of pages) if (!p.page.isClosed()) await p.page.close();
}
// No page may fail a script or ask any other site for anything.
for (const p of pages) {
  if (p.errors.length) { failed++; console.log('FAIL  page errors:', p.errors); }
  if (p.foreign.length) { failed++; console.log('FAIL  requests to other sites:', p.foreign); }
}
await chromium.close();
server.close();
console.log(failed ? `${failed} failed` : 'all passed');
process.exit(failed ? 1 : 0);
