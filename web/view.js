// Draws an explanation (the object `lossless-explain --format=json` prints)
// into the page. Symbols are shown as the textbook writes them: 0, the
// distinguished symbol, as `a`; r + 1, the own symbol of row r, as b with
// the subscript r + 1, which is the row's number as the tables show it.

const el = (id) => document.getElementById(id);

const escapes = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'};
const escape = (s) => String(s).replace(/[&<>"]/g, (c) => escapes[c]);

const symbol_html = (s) => (s === 0 ? 'a' : `b<sub>${s}</sub>`);
const symbol_text = (s) => (s === 0 ? 'a' : `b${s}`);
const names = (list) => list.map(escape).join(',');

// The tableaux as arrays of rows, whether the explanation holds them as rows
// or as one flat row-major array.
function grid_of(cells, width) {
  if (cells.length === 0 || Array.isArray(cells[0])) return cells.map((row) => row.slice());
  const rows = [];
  for (let i = 0; i < cells.length; i += width) rows.push(cells.slice(i, i + width));
  return rows;
}

function complete_rows(grid, attributes) {
  const complete = new Set();
  grid.forEach((row, r) => {
    let all = true;
    for (let c = 0; c < attributes && all; c++) all = row[c] === 0;
    if (all) complete.add(r);
  });
  return complete;
}

// One table as HTML text: a single innerHTML assignment is much faster than
// building tens of thousands of cells one by one. `changed` holds the cells
// of the step being shown as row * width + column.
function tableau_html(e, grid, changed) {
  const width = e.columns.length;
  const complete = complete_rows(grid, e.attributes);
  const head = e.columns
    .map((name, c) =>
      c < e.attributes
        ? `<th scope="col">${escape(name)}</th>`
        : `<th scope="col" class="extra" title="in no sub-schema">${escape(name)}</th>`)
    .join('');
  const parts = [`<thead><tr><th scope="col">sub-schema</th>${head}</tr></thead><tbody>`];
  grid.forEach((row, r) => {
    const done = complete.has(r);
    parts.push(done ? '<tr class="complete">' : '<tr>');
    parts.push(`<th scope="row"><span class="row-number">${r + 1}</span> ${names(e.rows[r])}`);
    if (done) parts.push(' <span class="mark" title="all distinguished">✓<span class="hidden"> all distinguished</span></span>');
    parts.push('</th>');
    for (let c = 0; c < width; c++) {
      const cls = [];
      if (row[c] === 0) cls.push('a');
      if (c >= e.attributes) cls.push('extra');
      if (changed && changed.has(r * width + c)) cls.push('changed');
      parts.push(cls.length ? `<td class="${cls.join(' ')}">` : '<td>', symbol_html(row[c]), '</td>');
    }
    parts.push('</tr>');
  });
  parts.push('</tbody>');
  return parts.join('');
}

function dependency_text(e, d) {
  const dep = e.dependencies[d];
  return `${names(dep.left)}→${names(dep.right)} (line ${dep.line})`;
}

function step_html(e, k) {
  const s = e.steps[k];
  const [i, j] = s.rows;
  const dep = e.dependencies[s.dependency];
  return `Step ${k + 1} of ${e.steps.length}, pass ${s.pass}: ${dependency_text(e, s.dependency)}. ` +
    `Rows ${i + 1} and ${j + 1} agree on ${names(dep.left)}; in column ${escape(e.columns[s.column])}, ` +
    `${symbol_html(s.from)} gives way to ${symbol_html(s.to)}.`;
}

// The tableau after the first k steps, and the cells the k-th step changed.
function replay(e, initial, k) {
  const grid = initial.map((row) => row.slice());
  const changed = new Set();
  const width = e.columns.length;
  for (let n = 0; n < k; n++) {
    const s = e.steps[n];
    for (let r = 0; r < grid.length; r++) {
      if (grid[r][s.column] !== s.from) continue;
      grid[r][s.column] = s.to;
      if (n === k - 1) changed.add(r * width + s.column);
    }
  }
  return {grid, changed};
}

const plural = (n, word, words) => `${n} ${n === 1 ? word : words}`;

function passes_summary(e) {
  const counts = new Map();
  for (const s of e.steps) counts.set(s.pass, (counts.get(s.pass) || 0) + 1);
  if (counts.size === 0) return 'No step: no dependency finds two rows to equalize.';
  return `${plural(e.steps.length, 'step', 'steps')} in ${plural(counts.size, 'pass', 'passes')}, ` +
    'then a pass that changes nothing.';
}

// The steps listed pass by pass, each a button that shows it; a long chase
// lists its first steps only, the slider reaches every one.
const listed_steps = 300;

function step_list_html(e) {
  const parts = [];
  let pass = null;
  const shown = Math.min(e.steps.length, listed_steps);
  for (let k = 0; k < shown; k++) {
    const s = e.steps[k];
    if (s.pass !== pass) {
      if (pass !== null) parts.push('</ol></li>');
      const n = e.steps.filter((t) => t.pass === s.pass).length;
      parts.push(`<li><span class="pass">Pass ${s.pass}</span> (${plural(n, 'step', 'steps')})<ol>`);
      pass = s.pass;
    }
    const dep = e.dependencies[s.dependency];
    parts.push(`<li><button type="button" data-step="${k + 1}">${names(dep.left)}→${names(dep.right)}: ` +
               `rows ${s.rows[0] + 1}, ${s.rows[1] + 1}; ${escape(e.columns[s.column])}: ` +
               `${symbol_html(s.from)} → ${symbol_html(s.to)}</button></li>`);
  }
  if (pass !== null) parts.push('</ol></li>');
  if (e.steps.length > shown)
    parts.push(`<li class="more">${e.steps.length - shown} more steps: the slider shows them.</li>`);
  return parts.join('');
}

// The part of the page that an explanation fills; the step viewer keeps its
// position across inputs as long as that many steps exist.
export class explanation_view {
  constructor() {
    this.e = null;
    this.step = 0;
    el('step-prev').addEventListener('click', () => this.show_step(this.step - 1));
    el('step-next').addEventListener('click', () => this.show_step(this.step + 1));
    el('step-slider').addEventListener('input', (ev) => this.show_step(Number(ev.target.value)));
    el('step-list').addEventListener('click', (ev) => {
      const button = ev.target.closest('button[data-step]');
      if (button) this.show_step(Number(button.dataset.step));
    });
  }

  show(e) {
    this.e = e;
    const explained = !e.error;
    el('explained').hidden = !explained;
    el('not-explained').hidden = explained;
    el('not-explained').textContent = explained ? '' : `The page shows no explanation: ${e.error}.`;
    if (!explained) return;
    this.initial = grid_of(e.initial, e.columns.length);
    el('initial').innerHTML = tableau_html(e, this.initial, null);
    el('final').innerHTML = tableau_html(e, grid_of(e.final, e.columns.length), null);
    el('step-summary').textContent = passes_summary(e);
    el('step-slider').max = String(e.steps.length);
    el('step-controls').hidden = e.steps.length === 0;
    el('step-list').innerHTML = step_list_html(e);
    this.show_step(Math.min(this.step, e.steps.length));
    const lossy = e.verdict !== 'lossless';
    el('counterexample').hidden = !lossy || !e.counterexample_text;
    el('counterexample').textContent = lossy ? e.counterexample_text || '' : '';
    el('preservation').textContent = e.preservation_text || '';
    el('key').textContent = e.key_text || '';
  }

  show_step(k) {
    const e = this.e;
    k = Math.max(0, Math.min(k, e.steps.length));
    this.step = k;
    el('step-slider').value = String(k);
    el('step-slider').setAttribute('aria-valuetext', k === 0 ? 'initial tableau' : `step ${k}`);
    el('step-list').querySelector('[aria-current]')?.removeAttribute('aria-current');
    el('step-list').querySelector(`[data-step="${k}"]`)?.setAttribute('aria-current', 'step');
    el('step-prev').disabled = k === 0;
    el('step-next').disabled = k === e.steps.length;
    el('step-text').innerHTML = k === 0 ? 'The initial tableau, before any step.' : step_html(e, k - 1);
    const {grid, changed} = replay(e, this.initial, k);
    el('step-tableau').innerHTML = tableau_html(e, grid, changed);
  }
}

// The verdict line: the word as `lossless` writes it, and what it means.
export function verdict_html(word, lossless) {
  return `<span class="word" lang="hu">${escape(word)}</span> ` +
    (lossless ? '<span class="meaning">lossless: some row of the final tableau is all distinguished</span>'
              : '<span class="meaning">not lossless: no row of the final tableau is all distinguished</span>');
}

export function warnings_html(warnings) {
  if (warnings.length === 0) return '<li class="none">No warnings.</li>';
  return warnings
    .map((w) => `<li><span class="line">line ${w.line}</span> ${escape(w.text)}</li>`)
    .join('');
}

export {symbol_text};
