// The page in a real browser: opened from links and by typing, checked for
// the verdict, the warnings, the tableau as the steps replay, the downloaded
// output (byte for byte against the fixtures' expected output files), the
// worked counterexample and the repairs of a lossy decomposition, the
// design sections (keys, cover, normal forms, designs) and a design taken as
// the input, a student's answer judged claim by claim, and the page's use on
// a phone-sized window and by keyboard; files too large to show, the line
// numbers, the answer's headings and order, the tableaux' widths, the page
// opened as a file, and the site folder it is served from.
//
//   node browser_test.mjs BUILD_WEB_DIR SOURCE_DIR
//
// BUILD_WEB_DIR is the build folder; its site/ is served.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import {serve, launch, open_page, settled, site_folder, updates} from './harness.mjs';

const [build, source] = process.argv.slice(2);
if (!build || !source) {
  console.error('usage: node browser_test.mjs BUILD_WEB_DIR SOURCE_DIR');
  process.exit(2);
}
const data = path.join(source, 'tests', 'data');
const site = site_folder(build);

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
  // One character per byte: a megabyte crosses as a string, not as an array.
  return Buffer.from(await page.evaluate(async () => {
    const bytes = new Uint8Array(await window.offered_downloads.at(-1).arrayBuffer());
    let s = '';
    for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return s;
  }), 'latin1');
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

// Opens the file through the page's file input and waits for its answer.
async function open_file(page, file) {
  const before = await updates(page);
  await (await page.$('#open-file')).uploadFile(file);
  await page.waitForFunction((n) => Number(document.body.dataset.updates) > n, {polling: 50}, before);
  await settled(page);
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
  assert.match(await text(page, '#step-text'), /^Step 1 of 1, pass 1: \(1\) B -> C \(line 4\): rows 1 and 2 agree on B, so in column C every b₁ becomes a\.$/);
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

// Lossy inputs with the counterexample and the repairs the page must show,
// worded as `lossless-explain` words them; step: a step the slider reaches,
// with its caption and its button in the list of steps.
const worked = [
  {name: 'lossy', input: fs.readFileSync(path.join(data, 'lossy.in'), 'utf8'),
   projections: ['onto 1 {A, B, C}: (a, a, a) and (b₂, b₂, a)', 'onto 2 {C, D}: (a, b₁) and (a, a)'],
   join: 'Their join holds the tuple (a, a, a, a) over A, B, C, D: its A, B, C from row 1 and its C, D from row 2.',
   satisfied: ['(1) D -> A: no two rows agree on D'],
   repairs: ['Preserve: add {A, D} and {B, C, D}, a sub-schema for each dependency that is not preserved and a key ' +
             'if still needed: lossless, and the dependencies are preserved.',
             'Key: add the key {B, C, D}: still not lossless, and the dependencies are not preserved.',
             'Minimal: add {A, B, C, D}, from which no name can be left out: lossless, and the dependencies are ' +
             'preserved.']},
  // All three rows agree on A; sub-schema 2 holds the key A, C, so no key
  // is offered; 'x y' is one name, quoted.
  {name: 'three rows agree', input: 'A,B\nA,C\nA,x y\n\nA->B\nC->x y\n',
   projections: ['onto 1 {A, B}: (a, a)', 'onto 2 {A, C}: (a, b₁), (a, a) and (a, b₃)',
                 "onto 3 {A, 'x y'}: (a, b₁), (a, b₂) and (a, a)"],
   join: "Their join holds the tuple (a, a, a, a) over A, B, C, 'x y': its A, B from row 1, its A, C from row 2 " +
         "and its A, 'x y' from row 3.",
   satisfied: ['(1) A -> B: rows 1, 2 and 3 agree on A, and on B too', "(2) C -> 'x y': no two rows agree on C"],
   repairs: ["Preserve: add {C, 'x y'}, a sub-schema for each dependency that is not preserved and a key if still " +
             'needed: lossless, and the dependencies are preserved.',
             "Minimal: add {C, 'x y'}, from which no name can be left out: lossless, and the dependencies are " +
             'preserved.',
             'Key: sub-schema 2 {A, C} holds a key already, so adding one changes nothing: a sub-schema holding a ' +
             'key makes the decomposition lossless only when the dependencies are preserved, and here they are ' +
             'not.'],
   step: {k: 2, text: 'Step 2 of 2, pass 1: (1) A -> B (line 5): rows 1, 2 and 3 agree on A, so in column B ' +
                      'every b₃ becomes a.',
          button: '(1) A -> B: rows 1, 2 and 3; B: b₃ → a'}},
  // Names with blanks, quoted, and a sub-schema's columns in the tableau's
  // order (' C' first), not as written.
  {name: 'untrimmed_names', input: fs.readFileSync(path.join(data, 'untrimmed_names.in'), 'utf8'),
   projections: ['onto 1 {A, B}: (a, a) and (b₂, a)', "onto 2 {' C', B}: (b₁, a) and (a, a)"],
   join: "Their join holds the tuple (a, a, a) over ' C', A, B: its A, B from row 1 and its ' C', B from row 2.",
   satisfied: ['(1) B -> C: rows 1 and 2 agree on B, and on C too', "(2) 'B ' -> ' C': no two rows agree on 'B '"],
   repairs: ["Preserve: add {B}, {' C'} and {' C', A, B}, a sub-schema for each dependency that is not preserved " +
             'and a key if still needed: lossless, and the dependencies are not preserved.',
             "Key: add the key {' C', A, B}: lossless, and the dependencies are not preserved.",
             "Minimal: add {' C', A, B}, from which no name can be left out: lossless, and the dependencies are " +
             'not preserved.'],
   columns: ["' C'", 'A', 'B', 'C', "'B '"]},
];

test('a lossy decomposition\'s counterexample and repairs; a lossless one has neither', async (ctx) => {
  const {page} = await ctx.open('#input=');
  const show = async (input) => {
    const before = await updates(page);
    await page.evaluate((hash) => { location.hash = hash; }, '#input=' + encodeURIComponent(input));
    await page.waitForFunction((n) => Number(document.body.dataset.updates) > n, {polling: 20}, before);
    await settled(page);
  };
  const items = (selector) => page.$$eval(selector, (li) => li.map((e) => e.textContent));
  for (const w of worked) {
    await show(w.input);
    assert.equal(await verdict_word(page), lossy_word, w.name);
    assert.deepEqual(await items('#counterexample .projections li'), w.projections, w.name);
    const join = await text(page, '#counterexample .join');
    assert.ok(join.startsWith(w.join + ' No row of r is a in every attribute'), `${w.name}: ${join}`);
    assert.deepEqual(await items('#counterexample .satisfied li'), w.satisfied, w.name);
    assert.deepEqual(await items('#repairs li'), w.repairs, w.name);
    assert.equal(await page.$eval('#repairs-title', (h) => h.checkVisibility()), true, w.name);
    if (w.columns)
      assert.deepEqual((await items('#final thead th')).slice(1), w.columns, w.name);
    if (w.step) {
      for (let k = 0; k < w.step.k; k++) await page.click('#step-next');
      assert.equal(await text(page, '#step-text'), w.step.text, w.name);
      assert.equal(await page.$eval(`#step-list [data-step="${w.step.k}"]`, (b) => b.textContent), w.step.button,
                   w.name);
    }
  }
  await show('A,B\nB,C\n\nB->C\n');
  assert.equal(await verdict_word(page), lossless_word);
  for (const id of ['counterexample', 'repairs']) {
    assert.equal(await page.$eval(`#${id}-title`, (h) => h.checkVisibility()), false, id);
    assert.equal(await text(page, `#${id}`), '', id);
  }
});

test('an input beyond the explanation\'s limits still gets its verdict and output', async (ctx) => {
  const input = 'A\n'.repeat(2001);
  const {page} = await ctx.open('#input=' + encodeURIComponent(input));
  assert.equal(await verdict_word(page), lossless_word);
  assert.equal(await text(page, '#not-explained'),
               'The page shows no explanation: too large to explain: 2,001 rows, the limit is 2,000.');
  assert.equal(await page.$eval('#explained', (e) => e.hidden), true);
  assert.deepEqual(await download(ctx.browser, page),
                   {name: 'output.txt', bytes: Buffer.from(input + '\nvesztes\xe9gmentes\n', 'latin1')});
});

test('a file opened keeps bytes the text area cannot show, until the text is edited', async (ctx) => {
  const {page} = await ctx.open('#input=');
  await open_file(page, path.join(data, 'nul_and_invalid_utf8.in'));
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
  assert.match(await text(page, '#step-text'), /^Step 1 of 2, pass 1: \(2\) B -> A \(line 5\)/);
  await page.focus('#step-next');
  await page.keyboard.press('Enter');
  assert.match(await text(page, '#step-text'), /^Step 2 of 2, pass 2: \(1\) A -> C \(line 4\)/);
  assert.equal(await page.$eval('#step-next', (b) => b.disabled), true);
  await page.focus('#step-prev');
  await page.keyboard.press('Space');
  assert.match(await text(page, '#step-text'), /^Step 1 of 2/);
});

// Files over the page's 1 MB, generated: the first is a fixture followed by
// notes (copied, not read), the second 120,000 sub-schemas sharing K, lossy,
// with one dependency on a name in no sub-schema at its end.
function large_files() {
  const notes = Array.from({length: 30000}, (_, i) => `note ${i}: copied to the output, never read\n`).join('');
  const rows = 120000;
  const shared = Array.from({length: rows}, (_, i) => `x${i},K\n`).join('');
  return [
    {name: 'fixture and notes', input: fs.readFileSync(path.join(data, 'outside_name.in')) + '\n' + notes,
     word: lossless_word, warnings: ["line 4 'Z' is in no sub-schema", "line 5 'Z' is in no sub-schema"]},
    {name: 'many sub-schemas', input: shared + '\nK->Q\n', word: lossy_word,
     warnings: [`line ${rows + 2} 'Q' is in no sub-schema`]},
  ];
}

test('a file over 1 MB gets its verdict, warnings and output, not its text', async (ctx) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-large-'));
  try {
    const {page} = await ctx.open('#input=' + encodeURIComponent('A,B\n'));
    for (const f of large_files()) {
      const input = Buffer.from(f.input, 'latin1');
      assert.ok(input.length > 1024 * 1024, f.name);
      const file = path.join(dir, 'large.txt');
      fs.writeFileSync(file, input);
      await open_file(page, file);
      assert.equal(await verdict_word(page), f.word, f.name);
      assert.deepEqual(await warnings_of(page), f.warnings, f.name);
      // What `lossless` writes: every input line, an empty line, the verdict.
      const word = Buffer.from(f.word + '\n', 'latin1');
      assert.deepEqual(await offered(page), Buffer.concat([input, Buffer.from('\n'), word]), f.name);
      assert.equal(await page.$eval('#input', (t) => t.value), '', f.name);
      assert.equal(await page.evaluate(() => location.hash), '', f.name);
      assert.match(await text(page, '#input-note'), /shows files of up to 1 MB only/, f.name);
      assert.match(await text(page, '#not-explained'), /explains no file over 1 MB/, f.name);
      assert.equal(await page.$eval('#explained', (e) => e.hidden), true, f.name);
    }
    // Typing returns to the text as the input, shown, explained and linked.
    await type_input(page, 'A,B\nB,C\n\nB->C\n');
    assert.equal(await verdict_word(page), lossless_word);
    assert.equal(await page.evaluate(() => location.hash), '#input=' + encodeURIComponent('A,B\nB,C\n\nB->C\n'));
    assert.equal(await page.$eval('#explained', (e) => e.hidden), false);
    assert.equal(await page.$eval('#input-note', (e) => e.hidden), true);
    assert.deepEqual(await offered(page), fs.readFileSync(path.join(data, 'textbook.out')));
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test('line numbers stand beside the text area\'s lines, scrolled either way', async (ctx) => {
  // 80 lines, one of them far wider than the text area, with spaces where it
  // could wrap.
  const lines = Array.from({length: 80}, (_, i) => i === 6 ? 'a long name '.repeat(40) + ',A' : `A${i},B`);
  const {page} = await ctx.open('#input=' + encodeURIComponent(lines.join('\n')));
  for (const [top, left] of [[0, 0], [517, 0], [1000, 900], [1e6, 0]]) {
    const misplaced = await page.evaluate(async (top, left) => {
      const t = document.getElementById('input');
      t.scrollTop = top;
      t.scrollLeft = left;
      t.dispatchEvent(new Event('scroll'));
      // A scroll that changes the layout (a scroll bar appearing clamps
      // scrollTop) fires its own scroll event a frame later; measure after it.
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      // A copy of the text laid out as the text area lays it out, at the
      // same scroll offset: where its line n stands, number n must stand.
      const style = getComputedStyle(t);
      const copy = document.createElement('div');
      for (const p of ['font-family', 'font-size', 'line-height', 'padding-top', 'padding-left', 'white-space',
                       'overflow-wrap', 'tab-size', 'letter-spacing'])
        copy.style.setProperty(p, style.getPropertyValue(p));
      copy.style.width = `${t.clientWidth}px`;
      copy.style.position = 'absolute';
      copy.style.visibility = 'hidden';
      copy.textContent = t.value;
      document.body.append(copy);
      const text_top = (node, start, end) => {
        const range = document.createRange();
        range.setStart(node, start);
        range.setEnd(node, end);
        return range.getClientRects()[0].top;
      };
      const origin = t.getBoundingClientRect().top + t.clientTop - t.scrollTop - copy.getBoundingClientRect().top;
      const starts = [0];
      for (let i = t.value.indexOf('\n'); i !== -1; i = t.value.indexOf('\n', i + 1)) starts.push(i + 1);
      const box = t.getBoundingClientRect();
      const numbers = [...document.querySelectorAll('#gutter-lines span')];
      const wrong = [];
      let shown = 0;
      for (const span of numbers) {
        const n = Number(span.textContent);
        const at = text_top(span.firstChild, 0, span.textContent.length);
        if (at < box.top || at > box.top + t.clientHeight - 10) continue;
        shown++;
        const line = origin + text_top(copy.firstChild, starts[n - 1], starts[n - 1] + 1);
        if (Math.abs(at - line) > 1) wrong.push(`${n}: ${at} against ${line}`);
      }
      copy.remove();
      return shown >= 5 ? wrong : [`only ${shown} numbers in sight`];
    }, top, left);
    assert.deepEqual(misplaced, [], `scrolled to ${top}, ${left}`);
  }
  // A warning's line is marked in the gutter.
  await type_input(page, 'A,B\nA,C\n\nA->Z\n');
  assert.deepEqual(await page.$$eval('#gutter-lines .warned', (s) => s.map((e) => e.textContent)), ['4']);
});

test('on a phone, the verdict and the final tableau come first, each part under its heading', async (ctx) => {
  const {page} = await ctx.open('#input=' + encodeURIComponent('A,B\nB,C\nC,D\n\nA->B\nD->C\n'),
                                {width: 390, height: 844});
  const parts = await page.evaluate(() => Object.fromEntries(
    ['verdict', 'final', 'counterexample', 'preservation', 'key', 'repairs', 'initial', 'step-tableau'].map((id) => {
      const e = document.getElementById(id);
      return [id, {heading: e.closest('section').querySelector('h2').textContent.trim(),
                   top: e.getBoundingClientRect().top}];
    })));
  const headings = {verdict: /^Verdict/, final: /^Final tableau$/, counterexample: /^Counterexample$/,
                    preservation: /^Dependency preservation$/, key: /^Key$/, repairs: /^Repairs$/,
                    initial: /^Initial tableau$/,
                    'step-tableau': /^Steps$/};
  for (const [id, heading] of Object.entries(headings)) assert.match(parts[id].heading, heading, id);
  assert.ok(parts.verdict.top < parts.final.top, 'verdict above the final tableau');
  for (const id of ['counterexample', 'preservation', 'key', 'repairs', 'initial', 'step-tableau'])
    assert.ok(parts.final.top < parts[id].top, `final tableau above ${id}`);
  // The DOM order, which keyboards and screen readers follow, is the same.
  assert.ok(await page.evaluate(() => document.getElementById('final')
    .compareDocumentPosition(document.getElementById('steps')) & Node.DOCUMENT_POSITION_FOLLOWING));
  // A lossless decomposition has no counterexample, nor its heading.
  await type_input(page, 'A,B\nB,C\n\nB->C\n');
  assert.equal(await page.$eval('#counterexample-title', (h) => h.checkVisibility()), false);
});

test('at 1280 pixels ten long-named columns fit beside a narrow sub-schema column', async (ctx) => {
  const names = Array.from({length: 10}, (_, i) => `employee_${String(i).padStart(3, '0')}`);
  const input = `${names.slice(0, 6).join(',')}\n${names.slice(4).join(',')}\n\n${names[4]}->${names[0]}\n`;
  const {page} = await ctx.open('#input=' + encodeURIComponent(input), {width: 1280, height: 900});
  for (const table of ['final', 'initial']) {
    const seen = await page.$eval(`#${table}`, (t) => {
      const box = t.parentElement;
      const right = Math.min(box.getBoundingClientRect().left + box.clientLeft + box.clientWidth, innerWidth);
      const schema = t.tBodies[0].rows[0].querySelector('.schema');
      return {outside: [...t.tHead.rows[0].cells].slice(1).filter((th) => th.getBoundingClientRect().right > right)
                         .map((th) => th.textContent),
              columns: t.tHead.rows[0].cells.length - 1, title: schema.title, text: schema.textContent};
    });
    assert.equal(seen.columns, 10, table);
    assert.deepEqual(seen.outside, [], table);
    assert.equal(seen.title, names.slice(0, 6).join(','), table);
    assert.equal(seen.text, seen.title, table);
  }
});

test('moving the slider scrolls the changed cell into its box, not the page', async (ctx) => {
  // 200 rows of 2 names; only rows 199 and 200 agree (on k), in column a100.
  let input = '';
  for (let r = 1; r <= 198; r++) input += `a${r},c${r}\n`;
  input += 'a199,k\na200,k\n\nk->a100\n';
  const {page} = await ctx.open('#input=' + encodeURIComponent(input), {width: 1280, height: 900});
  await page.$eval('#step-controls', (e) => new Promise((resolve) => {
    e.scrollIntoView({block: 'start'});
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
  await page.focus('#step-slider');
  const page_top = await page.evaluate(() => scrollY);
  await page.keyboard.press('ArrowRight');
  assert.match(await text(page, '#step-text'), /^Step 1 of 1/);
  const seen = await page.$eval('#step-tableau', (t) => {
    const box = t.parentElement;
    const b = box.getBoundingClientRect();
    const c = t.querySelector('td.changed').getBoundingClientRect();
    const top = b.top + box.clientTop + t.tHead.offsetHeight;
    const left = b.left + box.clientLeft + t.tBodies[0].querySelector('th').offsetWidth;
    return {inside: c.top >= top - 1 && c.bottom <= b.top + box.clientTop + box.clientHeight + 1 &&
                    c.left >= left - 1 && c.right <= b.left + box.clientLeft + box.clientWidth + 1,
            scrolled: box.scrollTop > 0, scroll_y: scrollY};
  });
  assert.deepEqual(seen, {inside: true, scrolled: true, scroll_y: page_top});
});

// The exercise the design sections are tried on, and design_fixture.json,
// a hand-written explanation of it holding every design section (what the
// engine writes for it, member for member). A,B,C and C,D join losslessly
// on C; A is the one key; B -> C keeps A,B,C out of 3NF.
const design_exercise = 'A,B,C\nC,D\n\nA->B\nB->C\nC->D\n';
const design_fixture = () =>
  JSON.parse(fs.readFileSync(path.join(source, 'web', 'test', 'design_fixture.json'), 'utf8'));

// What the design sections show, as texts a reader sees: the visible
// section headings in order, then each section's sentences and list items.
// A list item's own sentence leaves out the closure steps nested in it,
// which are read on their own.
const design_seen = (page) => page.evaluate(() => {
  const own = (e) => {
    const copy = e.cloneNode(true);
    for (const nested of copy.querySelectorAll('.closure-steps')) nested.remove();
    return copy.textContent;
  };
  const texts = (selector) => [...document.querySelectorAll(selector)].map(own);
  return {
    headings: [...document.querySelectorAll('#explained h2')].filter((h) => h.checkVisibility())
      .map((h) => h.textContent.trim()),
    keys: texts('#keys > p, #keys ol.keys > li > p'),
    key_steps: texts('#keys .closure-steps li'),
    facts: texts('#keys .facts li'),
    cover_steps: texts('#cover .cover-steps > li'),
    cover_closure_steps: texts('#cover .closure-steps li'),
    cover: texts('#cover ul.dependencies li'),
    cover_text: document.getElementById('cover').textContent,
    forms: texts('#forms h3'),
    violations: texts('#forms .violations li'),
    limits: texts('#forms .limit, #designs .limit'),
    designs: texts('#designs h3'),
    schema_items: [...document.querySelectorAll('#designs .design-schemas')]
      .map((list) => [...list.children].map((li) => li.textContent)),
    splits: texts('#designs .bcnf-tree li'),
    checks: texts('#designs p').filter((t) => t.startsWith('Checked')),
    inputs: texts('#designs pre'),
    buttons: [...document.querySelectorAll('#designs button')].map((b) =>
      `${b.textContent} (${document.getElementById(b.getAttribute('aria-describedby'))?.textContent})`),
  };
});

// B -> C keeps the attribute list and R1 out of BCNF and 3NF, each for the
// same reason.
const design_violations = ['the attribute list', 'R1'].flatMap((schema) => [
  `Not in BCNF: B → C, since B is not a superkey of ${schema}.`,
  `Not in 3NF: B → C, since B is not a superkey of ${schema}, and C is not prime.`]);

const show_design = (page, e) => page.evaluate(async (e) => (await import('./view_design.js')).show_design(e), e);

test('the design sections, drawn from an explanation: keys, cover, normal forms and designs, each only when held',
     async (ctx) => {
  const fixture = design_fixture();
  const {page} = await ctx.open('#input=' + encodeURIComponent(design_exercise));
  await show_design(page, fixture);
  let seen = await design_seen(page);
  // After every section the page had, in the order asked for.
  assert.deepEqual(seen.headings.slice(-5), ['Steps', 'Keys', 'Cover', 'Normal forms', 'Designs']);
  assert.deepEqual(seen.keys, ['One candidate key: {A}.',
                               '(A)+ = {A, B, C, D}: every attribute, so {A} is a superkey.',
                               'No name can be left out: without A, ∅+ lacks A, B, C and D.']);
  assert.deepEqual(seen.key_steps, ['A → B adds B', 'B → C adds C', 'C → D adds D']);
  assert.deepEqual(seen.facts, ['Prime, in some key: A.', 'Nonprime, in no key: B, C, D.',
                                'In every key, being on no right side of the cover: A.',
                                'In no key, being on a right side of the cover and on no left side: D.']);
  assert.deepEqual(seen.cover, ['A → B', 'B → C', 'C → D']);
  assert.match(seen.cover_text, /No step changes the dependencies/);
  assert.match(seen.cover_text, /A canonical cover is not unique: .* another cover that is just as right\./);
  assert.deepEqual(seen.forms, ['The attribute list {A, B, C, D}: 2NF', 'R1 = {A, B, C}: 2NF',
                                'R2 = {C, D}: BCNF']);
  assert.deepEqual(seen.violations, design_violations);
  assert.deepEqual(seen.limits, []);
  assert.deepEqual(seen.designs, ['3NF synthesis', 'BCNF decomposition']);
  assert.deepEqual(seen.schema_items, [['{A, B}: BCNF', '{B, C}: BCNF', '{C, D}: BCNF'],
                                       ['{C, D}: BCNF', '{B, C}: BCNF', '{A, B}: BCNF']]);
  assert.deepEqual(seen.splits, [
    '{A, B, C, D}: B → C, D violates BCNF, so it is split into {B, C, D} and {A, B}.',
    '{B, C, D}: C → D violates BCNF, so it is split into {C, D} and {B, C}.']);
  assert.deepEqual(seen.checks, Array(2).fill(
    'Checked by reading its input text below back and testing it: lossless, and the dependencies are preserved.'));
  assert.deepEqual(seen.inputs, [fixture.design.third_nf.input_text, fixture.design.bcnf.input_text]);
  assert.deepEqual(seen.buttons, ['Use this design (3NF synthesis)', 'Use this design (BCNF decomposition)']);

  // Every step kind of a cover, as for (1) A -> B,C and (2) A,B -> A,C
  // (whose trivial part goes before the rest is split), each closure a
  // step cites listed under it.
  const dep = (left, right) => ({left, right});
  const reaching = {of: ['A'], closure: ['A', 'B', 'C'], steps: [{dependency: dep(['A'], ['B']), adds: ['B']},
                                                                 {dependency: dep(['A'], ['C']), adds: ['C']}],
                    complete: true};
  // A proof that traces its closure only as far as it needs.
  const partial = {...reaching, complete: false};
  const step = (kind, before, after, more) =>
    ({kind, before, after, source: null, name: null, closure: null, ...more});
  await show_design(page, {...fixture, closures: [reaching, partial], cover: {steps: [
    step('split', [dep(['A'], ['B', 'C'])], [dep(['A'], ['B']), dep(['A'], ['C'])], {source: 0}),
    step('trivial', [dep(['A', 'B'], ['A'])], [], {source: 1}),
    step('split', [dep(['A', 'B'], ['A', 'C'])], [dep(['A', 'B'], ['C'])], {source: 1}),
    step('extraneous', [dep(['A', 'B'], ['C'])], [dep(['A'], ['C'])], {name: 'B', closure: 0}),
    step('redundant', [dep(['A'], ['C'])], [], {closure: 1}),
    step('merged', [dep(['A'], ['B']), dep(['A'], ['C'])], [dep(['A'], ['B', 'C'])]),
  ], result: [dep(['A'], ['B', 'C'])]}});
  seen = await design_seen(page);
  assert.deepEqual(seen.cover_steps, [
    'Split (1) A → B, C to one name on each right side: A → B; A → C.',
    'Drop (2) A, B → A: trivial, its right side lies within its left side.',
    'Split (2) A, B → A, C to one name on each right side: A, B → C.',
    'Reduce A, B → C to A → C: B is extraneous, since (A)+ = {A, B, C}, C among them.',
    'Remove A → C: it is redundant, since under the other dependencies (A)+ holds {A, B, C}, C among them.',
    'Merge A → B; A → C, which share a left side, into A → B, C.']);
  assert.deepEqual(seen.cover_closure_steps, Array(2).fill(['A → B adds B', 'A → C adds C']).flat());
  assert.deepEqual(seen.cover, ['A → B, C']);

  // Limits that stopped the work are said where they apply, and a section
  // the reader did not choose is not drawn, heading and all.
  const cut = structuredClone(fixture);
  cut.keys_complete = false;
  cut.nonprime = ['D'];
  cut.subschemas[0].complete = false;
  cut.design.third_nf.written = false;
  Object.assign(cut.design.bcnf, {preserved: false, lost: [dep(['C'], ['D'])]});
  delete cut.cover;
  delete cut.schema;
  await show_design(page, cut);
  seen = await design_seen(page);
  assert.deepEqual(seen.headings.slice(-4), ['Steps', 'Keys', 'Normal forms', 'Designs']);
  assert.equal(seen.keys[0], 'At least 1 key; listing stopped at 1: {A}.');
  assert.ok(seen.facts.includes('Not decided, as the listing stopped first: B, C.'), String(seen.facts));
  assert.deepEqual(seen.forms, ['R1 = {A, B, C}: 2NF, the best proven', 'R2 = {C, D}: BCNF']);
  assert.match(seen.limits[0], /^2NF is the best form proven: a limit stopped the work/);
  assert.match(seen.limits[1], /^This design cannot be written as a lossless input/);
  assert.deepEqual(seen.inputs, [fixture.design.bcnf.input_text]);
  assert.deepEqual(seen.checks, ['Checked by reading its input text below back and testing it: lossless, ' +
                                 'and the dependencies are not preserved, as C → D is lost.']);
  const none = structuredClone(fixture);
  for (const member of ['keys', 'cover', 'subschemas', 'schema', 'design']) delete none[member];
  await show_design(page, none);
  assert.equal((await design_seen(page)).headings.at(-1), 'Steps');

  // A design's button makes it the input, which the page then checks as
  // any other: the verdict, the address and the focus follow.
  await show_design(page, fixture);
  const before = await updates(page);
  await page.click('#designs button[data-design="bcnf"]');
  await page.waitForFunction((n) => Number(document.body.dataset.updates) > n, {polling: 20}, before);
  await settled(page);
  const bcnf_text = fixture.design.bcnf.input_text;
  assert.equal(await page.$eval('#input', (t) => t.value), bcnf_text);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'input');
  assert.equal(await page.evaluate(() => location.hash), '#input=' + encodeURIComponent(bcnf_text));
  assert.equal(await verdict_word(page), lossless_word);
});

test('the design sections of the engine\'s own explanation, and its 3NF design taken as the input', async (ctx) => {
  const {page} = await ctx.open('#input=' + encodeURIComponent(design_exercise));
  const seen = await design_seen(page);
  assert.deepEqual(seen.headings.slice(-5), ['Steps', 'Keys', 'Cover', 'Normal forms', 'Designs']);
  assert.deepEqual(seen.keys.slice(0, 2), ['One candidate key: {A}.',
                                           '(A)+ = {A, B, C, D}: every attribute, so {A} is a superkey.']);
  assert.deepEqual(seen.key_steps, ['A → B adds B', 'B → C adds C', 'C → D adds D']);
  assert.deepEqual(seen.cover, ['A → B', 'B → C', 'C → D']);
  assert.deepEqual(seen.forms, ['The attribute list {A, B, C, D}: 2NF', 'R1 = {A, B, C}: 2NF',
                                'R2 = {C, D}: BCNF']);
  assert.deepEqual(seen.violations, design_violations);
  assert.deepEqual(seen.designs, ['3NF synthesis', 'BCNF decomposition']);
  assert.deepEqual(seen.schema_items[0], ['{A, B}: BCNF', '{B, C}: BCNF', '{C, D}: BCNF']);
  assert.ok(seen.schema_items[1].every((item) => item.endsWith(': BCNF')), String(seen.schema_items[1]));
  assert.deepEqual(seen.checks, Array(2).fill(
    'Checked by reading its input text below back and testing it: lossless, and the dependencies are preserved.'));
  const third_nf = 'A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\n';
  assert.equal(seen.inputs[0], third_nf);
  const before = await updates(page);
  await page.click('#designs button[data-design="third_nf"]');
  await page.waitForFunction((n) => Number(document.body.dataset.updates) > n, {polling: 20}, before);
  await settled(page);
  assert.equal(await page.$eval('#input', (t) => t.value), third_nf);
  assert.equal(await page.evaluate(() => location.hash), '#input=' + encodeURIComponent(third_nf));
  assert.equal(await verdict_word(page), lossless_word);
  // Its own explanation: every schema of it is in BCNF already.
  assert.deepEqual((await design_seen(page)).forms.slice(1),
                   ['R1 = {A, B}: BCNF', 'R2 = {B, C}: BCNF', 'R3 = {C, D}: BCNF']);
});

// What "Your answer" shows: whether it shows, where it stands, each claim's
// line and text, its mark and why, and the sentences after the claims.
const answer_seen = (page) => page.evaluate(() => {
  const verdict = document.getElementById('verdict');
  const part = document.getElementById('claims-part');
  const final = document.getElementById('final-part');
  const follows = (a, b) => Boolean(a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING);
  return {
    shown: document.getElementById('claims-title').checkVisibility(),
    between: follows(verdict, part) && follows(part, final) &&
      verdict.getBoundingClientRect().bottom <= part.getBoundingClientRect().top &&
      part.getBoundingClientRect().bottom <= final.getBoundingClientRect().top,
    claims: [...document.querySelectorAll('#claims ol.claims > li')].map((li) =>
      `${li.className} | ${li.querySelector('.claim').textContent} | ${li.querySelector('.why').textContent}`),
    // The symbol is for the eye; the word after it is what is read out.
    symbols_hidden: [...document.querySelectorAll('#claims .symbol')]
      .every((s) => s.getAttribute('aria-hidden') === 'true'),
    sentences: [...document.querySelectorAll('#claims > p')].map((p) => p.textContent),
    unread: [...document.querySelectorAll('#claims ul.unread > li')].map((li) => li.textContent),
  };
});

test('a typed answer is judged claim by claim right after the verdict; input without one shows no section',
     async (ctx) => {
  const {page} = await ctx.open('#input=');
  // A right claim, a wrong one whose name would be markup if it were not
  // escaped, and a line that names a claim but cannot be read.
  await type_input(page, design_exercise + '\nlossless: yes\nkey: <b>B\nlossless: perhaps\n');
  const judged = 'Each claim is judged on its meaning, not against the tool\'s own results: a cover, a key list ' +
    'or a design that differs from the ones below can be just as right.';
  assert.deepEqual(await answer_seen(page), {
    shown: true,
    between: true,
    claims: ['right | line 8 lossless: yes | ✓ Right: the decomposition is lossless.',
             'wrong | line 9 key: <b>B | ✗ Wrong: <b>B is not in the attribute list.'],
    symbols_hidden: true,
    sentences: ['A line names a claim but could not be read, so it is not counted:', '1 of 2 claims right.',
                judged],
    unread: ["line 10 expected yes or no after 'lossless:'."],
  });

  // A claim a limit kept from being judged is marked as such, and the
  // score says so.
  const show_answer = (e) => page.evaluate(async (e) => (await import('./view_answer.js')).show_answer(e), e);
  await show_answer({warnings: [], answer: [
    {line: 8, claim: 'keys: A', word: 'keys', right: null, why: 'a limit stopped the listing of keys'},
    {line: 9, claim: 'lossless: yes', word: 'lossless', right: true, why: 'the decomposition is lossless'}]});
  let seen = await answer_seen(page);
  assert.deepEqual(seen.claims, ['unjudged | line 8 keys: A | ? Not judged: a limit stopped the listing of keys.',
                                 'right | line 9 lossless: yes | ✓ Right: the decomposition is lossless.']);
  assert.deepEqual(seen.sentences, ['1 of 2 claims right; 1 not judged, as a limit stopped the work first.',
                                    judged]);

  // A line that names a claim makes an answer even when none can be read;
  // with only notes after the dependencies there is none, and the section
  // goes, heading and all.
  await type_input(page, design_exercise + '\nlossless: perhaps\n');
  seen = await answer_seen(page);
  assert.deepEqual([seen.shown, seen.claims, seen.sentences, seen.unread],
                   [true, [], ['No claim could be read.',
                               'A line names a claim but could not be read, so it is not counted:', judged],
                    ["line 8 expected yes or no after 'lossless:'."]]);
  await type_input(page, design_exercise + '\nNotes stay notes.\n');
  seen = await answer_seen(page);
  assert.deepEqual([seen.shown, seen.claims, seen.sentences, seen.unread], [false, [], [], []]);
});

test('opened as a file, the page says how to serve it', async (ctx) => {
  const page = await ctx.browser.newPage();
  try {
    await page.goto('file://' + path.resolve(site, 'index.html'));
    await page.waitForFunction(() => !document.getElementById('verdict').textContent.startsWith('Loading'),
                               {polling: 50, timeout: 10000});
    const said = await text(page, '#verdict');
    assert.ok(said.includes('python3 -m http.server -d build-web/site'), said);
    assert.ok(said.includes('http://localhost:8000/'), said);
  } finally {
    await page.close();
  }
});

test('the site folder holds the page\'s files and nothing else', async (ctx) => {
  const {requested} = await ctx.open('');
  const loaded = [...requested].map((p) => p.slice(1)).sort();
  assert.deepEqual(fs.readdirSync(site).sort(), loaded);
});

const {server, origin} = await serve(site);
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
