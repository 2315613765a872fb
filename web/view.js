// Draws an explanation (the object `lossless-explain --format=json` prints)
// into the page. Symbols are shown as the textbook writes them: 0, the
// distinguished symbol, as `a`; r + 1, the own symbol of row r, as b with
// the subscript r + 1 (in Unicode subscript digits, b₁₂), which is the row's
// number as the tables show it.

import {show_answer} from './view_answer.js';
import {show_design} from './view_design.js';

const el = (id) => document.getElementById(id);

const escapes = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'};
export const escape = (s) => String(s).replace(/[&<>"]/g, (c) => escapes[c]);

const subscripts = '₀₁₂₃₄₅₆₇₈₉';
const symbol_html = (s) => (s === 0 ? 'a' : 'b' + [...String(s)].map((d) => subscripts[d]).join(''));

// A name as the text explanation shows it, so that it is always seen and
// never read as two: between single quotes when it is empty or holds a
// blank (at either end or inside), a comma or a control character.
const quoted = (name) => name === '' || /[ ,\x00-\x1f\x7f]/.test(name);
const name_html = (name) => (quoted(name) ? `'${escape(name)}'` : escape(name));
// A sub-schema in a tableau's narrow row label, as it is typed.
const names = (list) => list.map(name_html).join(',');
// Names in a sentence, as the text explanation lists them: "A, B".
export const names_text = (list) => list.map(name_html).join(', ');
const set_html = (list) => `{${names_text(list)}}`;
const dependency_html = (dep) => `${names_text(dep.left)} -&gt; ${names_text(dep.right)}`;
const tuple_html = (t) => `(${t.map(symbol_html).join(', ')})`;

// "1", "1 and 2", "1, 2 and 3".
export function and_list(parts) {
  if (parts.length < 2) return parts.join('');
  return parts.slice(0, -1).join(', ') + ' and ' + parts[parts.length - 1];
}

// Rows that agree (0-based, ascending) counted from 1: every one up to a
// dozen, past that the first dozen and how many there are, so that a step
// stays one line in a large exercise.
const listed_rows = 12;
function rows_text(group) {
  const numbers = group.slice(0, listed_rows).map((r) => String(r + 1));
  if (group.length <= listed_rows) return 'rows ' + and_list(numbers);
  return `rows ${numbers.join(', ')}, ... (${group.length} rows)`;
}

// A tableau of the explanation (an array of rows) as a copy to replay on.
const grid_of = (rows) => rows.map((row) => row.slice());

// Tables of up to this many rows are drawn whole; longer ones only around
// the rows their scroll box shows, with spacer rows standing for the rest,
// so that a 400-row tableau costs a few thousand cells, not forty thousand.
const whole_rows = 60;
const spare_rows = 30;

// Column names longer than this turn the header row on its side, so that a
// column is as wide as its symbols: ten columns named like employee_id then
// fit beside each other in the answer's half of a 1280-pixel window.
const upright_name_length = 4;

// Whether the tableaux of e are drawn with the header row turned.
const turned = (e) => e.columns.some((name) => [...name].length > upright_name_length);

function head_html(e) {
  const side = turned(e);
  const head = e.columns
    .map((name, c) => {
      const extra = c >= e.attributes;
      // A turned name may be cut short; the title holds it whole.
      const shown = name_html(name);
      const title = side ? shown + (extra ? ', in no sub-schema' : '') : extra ? 'in no sub-schema' : '';
      const attributes = (extra ? ' class="extra"' : '') + (title ? ` title="${title}"` : '');
      return `<th scope="col"${attributes}>${side ? `<span>${shown}</span>` : shown}</th>`;
    })
    .join('');
  return `<thead><tr><th scope="col">sub-schema</th>${head}</tr></thead>`;
}

// Rows first..last - 1 as HTML text; `changed` holds the cells of the step
// being shown as row * width + column.
function rows_html(e, grid, complete, changed, first, last) {
  const width = e.columns.length;
  const parts = [];
  for (let r = first; r < last; r++) {
    const row = grid[r];
    const done = complete.has(r);
    parts.push(done ? '<tr class="complete">' : '<tr>');
    // The sub-schema is cut short with an ellipsis, so that its column stays
    // narrow and every row one line high; the whole text stays in the cell
    // for screen readers and in its title for the pointer.
    const schema = names(e.rows[r]);
    parts.push(`<th scope="row"><span class="row-number">${r + 1}</span> <span class="schema" title="${schema}">${schema}</span>`);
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
  }
  return parts.join('');
}

// One tableau in a <table> whose parent is its scroll box.
class tableau_view {
  constructor(table) {
    this.table = table;
    this.box = table.parentElement;
    this.row_height = 0;
    this.box.addEventListener('scroll', () => this.draw_window(false), {passive: true});
  }

  show(e, grid, changed) {
    this.e = e;
    this.grid = grid;
    this.changed = changed;
    this.complete = complete_rows(grid, e.attributes);
    this.table.classList.toggle('turned', turned(e));
    if (grid.length <= whole_rows) {
      this.range = null;
      this.table.innerHTML = head_html(e) + '<tbody>' +
        rows_html(e, grid, this.complete, changed, 0, grid.length) + '</tbody>';
      return;
    }
    this.draw_window(true, true);
  }

  // Scrolls the box, and only the box, so that the cell at index (row *
  // width + column) shows clear of the sticky header row and sub-schema
  // column. The page itself stays where it is, with the slider under the
  // hand.
  reveal(index) {
    const width = this.e.columns.length;
    const r = Math.floor(index / width);
    const box = this.box;
    if (this.range && (r < this.range[0] || r >= this.range[1])) {
      box.scrollTop = Math.max(0, r * (this.row_height || 24) - box.clientHeight / 2);
      this.draw_window(true);
    }
    const first = this.range ? this.range[0] : 0;
    const row = this.table.tBodies[0].rows[r - first + (first ? 1 : 0)];
    const cell = row?.cells[1 + (index % width)];
    if (!cell) return;
    const b = box.getBoundingClientRect();
    const c = cell.getBoundingClientRect();
    const top = b.top + box.clientTop + this.table.tHead.offsetHeight;
    const bottom = b.top + box.clientTop + box.clientHeight;
    const left = b.left + box.clientLeft + row.cells[0].offsetWidth;
    const right = b.left + box.clientLeft + box.clientWidth;
    if (c.top < top) box.scrollTop -= top - c.top;
    else if (c.bottom > bottom) box.scrollTop += Math.min(c.bottom - bottom, c.top - top);
    if (c.left < left) box.scrollLeft -= left - c.left;
    else if (c.right > right) box.scrollLeft += Math.min(c.right - right, c.left - left);
  }

  // Draws the rows around the box's scroll offset, and the header too when
  // head is set. The box is measured before anything in it changes: measured
  // between an emptied body and its new rows, it would have collapsed, taking
  // its own scroll offset and the page's with it.
  draw_window(always, head = false) {
    const n = this.grid ? this.grid.length : 0;
    if (n <= whole_rows) return;
    const height = this.row_height || 24;
    const top = Math.floor(this.box.scrollTop / height);
    const shown = Math.ceil(this.box.clientHeight / height) + 1;
    if (!always && this.range && top >= this.range[0] && top + shown <= this.range[1]) return;
    const first = Math.max(0, top - spare_rows);
    const last = Math.min(n, top + shown + spare_rows);
    this.range = [first, last];
    const spacer = (rows) => rows ? `<tr class="spacer" aria-hidden="true" style="height:${rows * height}px"></tr>` : '';
    const body = spacer(first) + rows_html(this.e, this.grid, this.complete, this.changed, first, last) +
      spacer(n - last);
    if (head) this.table.innerHTML = head_html(this.e) + '<tbody>' + body + '</tbody>';
    else this.table.tBodies[0].innerHTML = body;
    if (!this.row_height) {
      const row = this.table.tBodies[0].rows[first ? 1 : 0];
      const measured = row ? row.getBoundingClientRect().height : 0;
      if (measured > 0) {
        this.row_height = measured;
        if (Math.abs(measured - height) > 0.5) this.draw_window(true);
      }
    }
  }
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

// How a step cites its dependency and the side its rows agree on, as the
// text explanation does: by number, with the dependency itself when it has
// a few names only (the longest would fill every step), and the line of the
// input it stands on, which the line numbers beside the input find.
const few_names = 8;
function step_words(e, d) {
  const dep = e.dependencies[d];
  const short = dep.left.length + dep.right.length <= few_names;
  return {
    dependency: `(${d + 1})` + (short ? ' ' + dependency_html(dep) : ''),
    line: dep.line,
    left: dep.left.length <= few_names ? names_text(dep.left) : 'its left side',
  };
}

// A step in the words the text explanation uses.
function step_html(e, k) {
  const s = e.steps[k];
  const w = step_words(e, s.dependency);
  return `Step ${k + 1} of ${e.steps.length}, pass ${s.pass}: ${w.dependency} (line ${w.line}): ` +
    `${rows_text(s.group === null ? s.rows : e.groups[s.group])} agree on ${w.left}, so in column ${name_html(e.columns[s.column])} every ` +
    `${symbol_html(s.from)} becomes ${symbol_html(s.to)}.`;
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

export const plural = (n, word, words) => `${n} ${n === 1 ? word : words}`;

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
    parts.push(`<li><button type="button" data-step="${k + 1}">${step_words(e, s.dependency).dependency}: ` +
               `${rows_text(s.group === null ? s.rows : e.groups[s.group])}; ${name_html(e.columns[s.column])}: ` +
               `${symbol_html(s.from)} → ${symbol_html(s.to)}</button></li>`);
  }
  if (pass !== null) parts.push('</ol></li>');
  if (e.steps.length > shown)
    parts.push(`<li class="more">${e.steps.length - shown} more steps: the slider shows them.</li>`);
  return parts.join('');
}

// Each sub-schema's attribute columns, ascending, each once: the columns
// the explanation's projections and repairs are over.
function subschema_columns(e) {
  const column_of = new Map(e.columns.map((name, c) => [name, c]));
  return e.rows.map((row) => [...new Set(row.map((name) => column_of.get(name)))].sort((x, y) => x - y));
}

const column_names = (e, columns) => names_text(columns.map((c) => e.columns[c]));

// The rows of r (its tuples, 0-based) that agree on the given columns, in
// groups of two or more, each ascending, in the order of their first row.
function agreeing_groups(relation, columns) {
  const groups = new Map();
  relation.forEach((tuple, r) => {
    const key = columns.map((c) => tuple[c]).join(' ');
    if (groups.has(key)) groups.get(key).push(r);
    else groups.set(key, [r]);
  });
  return [...groups.values()].filter((g) => g.length > 1);
}

// Why r satisfies one dependency, from r itself: its groups of rows that
// agree on the left side. That they agree on the right side too is what the
// explanation checked before it gave the counterexample.
function satisfied_html(e, d, column_of) {
  const dep = e.dependencies[d];
  const cited = `(${d + 1}) ${dependency_html(dep)}: `;
  const left = names_text(dep.left);
  const groups = agreeing_groups(e.counterexample.relation, dep.left.map((name) => column_of.get(name)));
  if (groups.length === 0) return cited + `no two rows agree on ${left}`;
  return cited + and_list(groups.map(rows_text)) + (groups.length === 1 ? ' agree' : ' each agree') +
    ` on ${left}, and on ${names_text(dep.right)} too`;
}

const list_html = (cls, items) => `<ul class="${cls}">${items.map((i) => `<li>${i}</li>`).join('')}</ul>`;

// The counterexample worked out as the text explanation words it: r, its
// projections (or, for a large input, their sizes), the tuple of their join
// that r lacks and the row each part of it comes from, and why r satisfies
// each dependency. Without a worked counterexample (no sub-schemas, or one
// not checked), the explanation's own sentence.
function counterexample_html(e) {
  if (e.verdict === 'lossless') return '';
  const x = e.counterexample;
  if (!x || e.rows.length === 0) return e.counterexample_text ? `<p>${escape(e.counterexample_text)}</p>` : '';
  const r = '<var>r</var>';
  const columns = subschema_columns(e);
  const listed = Array.isArray(x.projections);
  const parts = [`<p>Read the final tableau as a relation ${r}: each row is a tuple, each symbol a value.</p>`];
  if (listed) {
    parts.push(`<p>The projections of ${r} onto the sub-schemas:</p>`, list_html('projections', x.projections.map(
      (tuples, i) => `onto ${i + 1} {${column_names(e, columns[i])}}: ${and_list(tuples.map(tuple_html))}`)));
  } else if (Array.isArray(x.projection_sizes)) {
    parts.push(`<p>Its projections onto the ${plural(x.projection_sizes.length, 'sub-schema', 'sub-schemas')} ` +
               `hold ${and_list(x.projection_sizes.map(String))} tuples, in order.</p>`);
  }
  const own_rows = x.from_rows.every((row, i) => row === i);
  const from = listed || !own_rows
    ? and_list(x.from_rows.map((row, i) => `its ${column_names(e, columns[i])} from row ${row + 1}`)) + '.'
    : 'each sub-schema\'s part from its own row.';
  parts.push(`<p class="join">Their join holds the tuple ${tuple_html(x.missing)} over ` +
             `${names_text(e.columns.slice(0, e.attributes))}: ${from} No row of ${r} is a in every attribute, ` +
             `so ${r} lacks that tuple: the join of the projections is more than ${r}, and the decomposition ` +
             'loses information.</p>');
  const n = e.dependencies.length;
  if (n === 0) return parts.join('');
  if (!listed) {
    parts.push(`<p>${r} satisfies every dependency: checked for each of the ` +
               `${plural(n, 'dependency', 'dependencies')}.</p>`);
    return parts.join('');
  }
  const column_of = new Map(e.columns.map((name, c) => [name, c]));
  parts.push(`<p>${r} satisfies every dependency:</p>`,
             list_html('satisfied', e.dependencies.map((_, d) => satisfied_html(e, d, column_of))));
  return parts.join('');
}

const outcome_text = (repair) => (repair.lossless ? 'lossless' : 'still not lossless') +
  ', and the dependencies are ' + (repair.preserved ? 'preserved' : 'not preserved');

// The repairs of a lossy decomposition, each as the explanation checked it,
// and when a sub-schema holds a key already, why a key does not help.
function repairs_html(e) {
  if (e.verdict === 'lossless' || !Array.isArray(e.repairs)) return '';
  const items = e.repairs.map((repair) => {
    const added = and_list(repair.add.map(set_html));
    const outcome = outcome_text(repair);
    switch (repair.kind) {
      case 'preserve':
        return `<strong>Preserve</strong>: add ${added}, a sub-schema for each dependency that is not ` +
          `preserved and a key if still needed: ${outcome}.`;
      case 'key':
        return `<strong>Key</strong>: add the key ${added}: ${outcome}.`;
      case 'minimal':
        return `<strong>Minimal</strong>: add ${added}, from which no name can be left out: ${outcome}.`;
      default:
        return `<strong>${escape(repair.kind)}</strong>: add ${added}: ${outcome}.`;
    }
  });
  const i = e.key_in_subschema;
  if (Number.isInteger(i)) {
    items.push(`<strong>Key</strong>: sub-schema ${i + 1} {${column_names(e, subschema_columns(e)[i])}} holds a ` +
               'key already, so adding one changes nothing: a sub-schema holding a key makes the decomposition ' +
               'lossless only when the dependencies are preserved' +
               (e.preserved ? '.' : ', and here they are not.'));
  }
  if (items.length === 0) return '';
  return '<p>Each was checked: its sub-schemas added to the final tableau as rows and chased on, and the ' +
    `preservation test run again.</p>${list_html('repairs', items)}`;
}

// Lets pending input be handled first.
const next_task = () =>
  globalThis.scheduler?.yield ? scheduler.yield() : new Promise((resolve) => setTimeout(resolve));

// The part of the page that an explanation fills; the step viewer keeps its
// position across inputs as long as that many steps exist.
export class explanation_view {
  constructor() {
    this.e = null;
    this.step = 0;
    this.tables = {
      initial: new tableau_view(el('initial')),
      step: new tableau_view(el('step-tableau')),
      final: new tableau_view(el('final')),
    };
    el('step-prev').addEventListener('click', () => this.show_step(this.step - 1, true));
    el('step-next').addEventListener('click', () => this.show_step(this.step + 1, true));
    el('step-slider').addEventListener('input', (ev) => this.show_step(Number(ev.target.value), true));
    el('step-list').addEventListener('click', (ev) => {
      const button = ev.target.closest('button[data-step]');
      if (button) this.show_step(Number(button.dataset.step), true);
    });
  }

  // Draws e in parts, each its own task, so that a keystroke waits for one
  // part at most: the three tableaux of a large explanation take some 0.2 s
  // to draw. Answers false, leaving the rest undrawn, once stale() says a
  // newer input has come; its explanation draws everything again.
  async show(e, stale) {
    this.e = e;
    const explained = !e.error;
    el('explained').hidden = !explained;
    el('not-explained').hidden = explained;
    el('not-explained').textContent = explained ? '' : `The page shows no explanation: ${e.error}.`;
    if (!explained) return true;
    this.initial = grid_of(e.initial);
    el('step-summary').textContent = passes_summary(e);
    el('step-slider').max = String(e.steps.length);
    el('step-controls').hidden = e.steps.length === 0;
    el('step-list').innerHTML = step_list_html(e);
    const lossy = e.verdict !== 'lossless';
    // Each part shows, with its heading, only when the explanation has it.
    const part = (id, text) => {
      el(id).textContent = text || '';
      el(`${id}-part`).hidden = !text;
    };
    const html_part = (id, html) => {
      el(id).innerHTML = html;
      el(`${id}-part`).hidden = !html;
    };
    // The student's answer is read first, so it is drawn with the verdict,
    // not after the tableaux.
    show_answer(e);
    html_part('counterexample', lossy ? counterexample_html(e) : '');
    part('preservation', e.preservation_text);
    part('key', e.key_text);
    html_part('repairs', lossy ? repairs_html(e) : '');
    // In the page's order: the final tableau comes right after the verdict.
    const parts = [
      () => this.tables.final.show(e, grid_of(e.final), null),
      () => this.tables.initial.show(e, this.initial, null),
      () => this.show_step(Math.min(this.step, e.steps.length)),
      () => show_design(e),
    ];
    for (const draw of parts) {
      await next_task();
      if (stale()) return false;
      draw();
    }
    return true;
  }

  // reveal: the step was chosen by the reader, so the cell it changed is
  // scrolled into its box's view.
  show_step(k, reveal = false) {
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
    this.tables.step.show(e, grid, changed);
    if (reveal && changed.size) this.tables.step.reveal(Math.min(...changed));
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

