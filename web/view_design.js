// Draws the design sections of an explanation, after the steps: the candidate
// keys, a canonical cover, the normal form of each schema, and the 3NF and
// BCNF designs. The reader chooses which the explanation holds; a section
// it lacks is not shown at all. Every claim here is the explanation's own:
// this file words them and cites the closures that prove them, and works
// nothing out for itself, so the page and `lossless-explain` cannot differ.
//
// The name helpers are view.js's, so that a name is quoted here exactly as
// in the rest of the page. view.js imports this file too; the helpers are
// used only once a section is drawn, by which time both files have run.
import {and_list, escape, names_text, plural} from './view.js';

const el = (id) => document.getElementById(id);

// Sets and dependencies as a textbook writes them, {A, B} and A, B → C,
// with ∅ for no names, which would otherwise show as nothing at all.
const side_html = (list) => (list.length ? names_text(list) : '∅');
const set_of = (list) => (list.length ? `{${names_text(list)}}` : '∅');
const dep_html = (dep) => `${side_html(dep.left)} → ${side_html(dep.right)}`;
// Dependencies in a sentence: their own commas would run into commas
// between them, so semicolons part them.
const deps_html = (deps) => deps.map(dep_html).join('; ');
const sets_html = (sets) => and_list(sets.map(set_of));
// The BCNF tree repeats schemas as long as the attribute list near its
// root, in every split down a deep tree: a 400-name chain would give a
// megabyte of names there. Past a dozen names, a side or set in the tree
// shows its first names and how many it has; the schemas it ends with are
// listed whole.
const brief_names = 12;
const brief_side = (list) => (list.length <= brief_names ? side_html(list)
  : `${names_text(list.slice(0, brief_names))}, … (${list.length} names)`);
const brief_set = (list) => (list.length ? `{${brief_side(list)}}` : '∅');
const brief_dep = (dep) => `${brief_side(dep.left)} → ${brief_side(dep.right)}`;
// Names a sentence lists one by one: "A, B and C".
const names_and = (list) => (list.length ? and_list(list.map((n) => names_text([n]))) : 'nothing');
const none_or = (list) => (list.length ? names_text(list) : 'none');
const list_html = (tag, cls, items) =>
  `<${tag} class="${cls}">${items.map((i) => `<li>${i}</li>`).join('')}</${tag}>`;

// A large input can give thousands of schemas, steps or splits; drawing
// them all would hold the page up, so each list shows its first ones and
// says how many it leaves out. The design's input text stays whole.
const listed_items = 200;
const listed_closure_steps = 100;
function capped(items, to_html, what) {
  const shown = items.slice(0, listed_items).map((item, i) => to_html(item, i));
  if (items.length > listed_items)
    shown.push(`<p class="more">${items.length - listed_items} more ${what}, not shown.</p>`);
  return shown;
}

// Closure i of the explanation as it is cited: its line, "(A, B)+ = {A, B,
// C}", and the dependencies that reached it, in the order they fired, each
// with the names it added. A proof may trace only the part of a closure it
// needs, which then "holds" those names rather than equals them.
function closure_parts(e, i) {
  const c = Number.isInteger(i) ? e.closures?.[i] : null;
  if (!c) return {line: '', steps: ''};
  const of = c.of.length ? `(${names_text(c.of)})` : '∅';
  const line = `<span class="closure">${of}<sup>+</sup> ${c.complete === false ? 'holds' : '='} ` +
    `${set_of(c.closure)}</span>`;
  if (c.steps.length === 0) return {line, steps: ''};
  const items = c.steps.slice(0, listed_closure_steps)
    .map((s) => `<li>${dep_html(s.dependency)} adds ${names_text(s.adds)}</li>`);
  if (c.steps.length > listed_closure_steps)
    items.push(`<li class="more">${c.steps.length - listed_closure_steps} more steps, not shown.</li>`);
  return {line, steps: `<ol class="closure-steps">${items.join('')}</ol>`};
}

// "One candidate key", or, when a limit stopped the listing, how far it got:
// the keys listed are keys all the same, there may only be more.
function keys_found_text(keys, complete) {
  const n = keys.length;
  if (!complete) return `At least ${plural(n, 'key', 'keys')}; listing stopped at ${n}`;
  return n === 1 ? 'One candidate key' : `${n} candidate keys`;
}

// Why a key is one: its closure holds every attribute, and without any one
// of its names the closure of the rest lacks some.
function key_item_html(e, key, proof) {
  const parts = [`<strong>${set_of(key)}</strong>`];
  if (!proof) return parts[0];
  const {line, steps} = closure_parts(e, proof.closure);
  if (line) parts.push(`<p>${line}: every attribute, so ${set_of(key)} is a superkey.</p>${steps}`);
  const without = key.map((name, i) => {
    const rest = key.filter((_, j) => j !== i);
    const closure = rest.length ? `(${names_text(rest)})<sup>+</sup>` : '∅<sup>+</sup>';
    return `without ${names_text([name])}, ${closure} lacks ${names_and(proof.missing_without[i] || [])}`;
  });
  if (without.length) parts.push(`<p>No name can be left out: ${without.join('; ')}.</p>`);
  return parts.join('');
}

function keys_html(e) {
  if (!Array.isArray(e.keys)) return '';
  const complete = e.keys_complete !== false;
  const parts = [`<p>${keys_found_text(e.keys, complete)}: ${sets_html(e.keys)}.</p>`];
  parts.push(list_html('ol', 'keys', e.keys.map((key, k) => key_item_html(e, key, e.key_proofs?.[k]))));
  const facts = [];
  if (e.prime) facts.push(`Prime, in some key: ${none_or(e.prime)}.`);
  if (e.nonprime) facts.push(`Nonprime, in no key: ${none_or(e.nonprime)}.`);
  // Nonprime lists only names proven in no key; with the listing cut short,
  // some attributes may be neither.
  if (e.prime && e.nonprime && Array.isArray(e.columns)) {
    const decided = new Set([...e.prime, ...e.nonprime]);
    const open = e.columns.slice(0, e.attributes).filter((name) => !decided.has(name));
    if (open.length) facts.push(`Not decided, as the listing stopped first: ${names_text(open)}.`);
  }
  if (e.in_every_key) facts.push(`In every key, being on no right side of the cover: ${none_or(e.in_every_key)}.`);
  if (e.in_no_key)
    facts.push(`In no key, being on a right side of the cover and on no left side: ${none_or(e.in_no_key)}.`);
  if (facts.length) parts.push(list_html('ul', 'facts', facts));
  return parts.join('');
}

// One step of the canonical cover, as a textbook words it, with the
// closure that justifies it when it has one.
function cover_step_html(e, s) {
  const source = Number.isInteger(s.source) ? `(${s.source + 1}) ` : '';
  const before = deps_html(s.before);
  const {line, steps} = closure_parts(e, s.closure);
  const right = s.before.length ? names_and(s.before[0].right) : '';
  switch (s.kind) {
    case 'split':
      return `<strong>Split</strong> ${source}${before} to one name on each right side: ${deps_html(s.after)}.`;
    case 'trivial':
      return `<strong>Drop</strong> ${source}${before}: trivial, its right side lies within its left side.`;
    case 'extraneous':
      return `<strong>Reduce</strong> ${source}${before} to ${deps_html(s.after)}: ` +
        `${names_text([s.name])} is extraneous, since ${line}, ${right} among them.${steps}`;
    case 'redundant':
      return `<strong>Remove</strong> ${source}${before}: it is redundant, since under the other dependencies ` +
        `${line}, ${right} among them.${steps}`;
    case 'merged':
      return `<strong>Merge</strong> ${before}, which share a left side, into ${deps_html(s.after)}.`;
    default:
      return `<strong>${escape(s.kind)}</strong> ${source}${before}: it becomes ` +
        `${deps_html(s.after) || 'nothing'}.`;
  }
}

function cover_html(e) {
  const c = e.cover;
  if (!c) return '';
  const parts = [];
  if (c.steps.length === 0) {
    parts.push('<p>No step changes the dependencies: as given, they are a canonical cover already.</p>');
  } else {
    parts.push('<p>Right sides split to one name each, trivial parts dropped, extraneous left-side names and ' +
               'redundant dependencies removed, equal left sides merged:</p>',
               list_html('ol', 'cover-steps', capped(c.steps, (s) => cover_step_html(e, s), 'steps')));
  }
  parts.push('<p>The canonical cover:</p>',
             list_html('ul', 'dependencies', capped(c.result, dep_html, 'dependencies')));
  // Said plainly: a reader holding a cover of their own that differs from
  // this one would otherwise take theirs for a mistake.
  parts.push('<p>A canonical cover is not unique: the steps take the dependencies in the order given, and ' +
             'another order can end in another cover that is just as right.</p>');
  return parts.join('');
}

// One schema's analysis under its own heading, which says so when a limit
// stopped the work and the form is only the best one proven.
function analysis_html(title, a) {
  const proven = a.complete === false ? ', the best proven' : '';
  const parts = [`<h3>${title}: ${escape(a.normal_form)}${proven}</h3>`];
  parts.push(a.dependencies.length
    ? `<p>Dependencies that hold on it (a minimal cover): ${deps_html(a.dependencies)}.</p>`
    : '<p>Only trivial dependencies hold on it.</p>');
  const keys = `${keys_found_text(a.keys, a.keys_complete !== false)}: ${sets_html(a.keys)}.`;
  parts.push(`<p>${keys} Prime: ${none_or(a.prime)}. Nonprime: ${none_or(a.nonprime)}.</p>`);
  if (a.violations.length) {
    parts.push(list_html('ul', 'violations', a.violations.map((v) =>
      `<strong>Not in ${escape(v.form)}</strong>: ${dep_html(v.dependency)}, since ${escape(v.reason)}` +
      (/[.!?]$/.test(v.reason) ? '' : '.'))));
  } else if (a.normal_form === 'BCNF') {
    parts.push('<p>No dependency violates BCNF.</p>');
  }
  if (a.complete === false) {
    parts.push(`<p class="limit">${escape(a.normal_form)} is the best form proven: a limit stopped the work ` +
               'before every dependency or key of this schema was found.</p>');
  }
  return parts.join('');
}

function forms_html(e) {
  const schemas = [];
  if (e.schema) schemas.push(analysis_html(`The attribute list ${set_of(e.schema.names)}`, e.schema));
  if (Array.isArray(e.subschemas)) {
    // R1, R2, ... as the reasons name them, which the text explanation does too.
    schemas.push(...capped(e.subschemas, (a, i) => analysis_html(`R${i + 1} = ${set_of(a.names)}`, a),
                           'sub-schemas'));
  }
  if (schemas.length === 0) return '';
  return '<p>Each schema is in the highest of BCNF, 3NF, 2NF and 1NF it meets; for each higher form, the ' +
    'first dependency that violates it, and why.</p>' + schemas.join('');
}

// What reading a design's input text back and checking it showed.
function checked_html(d) {
  if (!d.written) {
    return '<p class="limit">This design cannot be written as a <code>lossless</code> input: a name holds ' +
      'what the input cannot, such as a comma, so it was not checked either.</p>';
  }
  const preserved = d.preserved ? 'the dependencies are preserved'
    : `the dependencies are not preserved, as ${deps_html(d.lost)} ${d.lost.length === 1 ? 'is' : 'are'} lost`;
  return `<p>Checked by reading its input text below back and testing it: ` +
    `${d.lossless ? 'lossless' : 'not lossless'}, and ${preserved}.</p>`;
}

// A design: its schemas with their forms, its check (and what a failed one
// means, in `note`), and its input text, which the button puts into the
// page's input to be explained in turn.
function design_html(d, which, title_id, title, note = '') {
  const parts = [];
  const forms = d.normal_forms || [];
  parts.push(list_html('ol', 'design-schemas', capped(d.schemas, (schema, i) =>
    (forms[i] ? `${set_of(schema)}: ${escape(forms[i])}` : set_of(schema)), 'schemas')));
  if (d.forms_complete === false)
    parts.push('<p class="limit">A limit stopped the work on some schema: its form is the best proven.</p>');
  parts.push(checked_html(d), note);
  if (d.written) {
    parts.push(`<pre class="design-input" tabindex="0" aria-label="${title}, as an input">` +
               `${escape(d.input_text)}</pre>`,
               `<button type="button" data-design="${which}" aria-describedby="${title_id}">` +
               'Use this design</button>');
  }
  return parts.join('');
}

function third_nf_html(d) {
  const parts = ['<h3 id="design-third-nf-title">3NF synthesis</h3>'];
  const said = ['One schema for each left side of the dependencies above, with its right side'];
  if (d.dropped?.length) {
    const each = d.dropped.length === 1 ? 'it' : 'each';
    said.push(`${sets_html(d.dropped)} dropped, as another schema holds ${each}`);
  }
  said.push(Number.isInteger(d.key_schema)
    ? `schema ${d.key_schema + 1} ${set_of(d.schemas[d.key_schema])} added as a key, since no schema held one`
    : 'no key added, since a schema holds one already');
  parts.push(`<p>${said.join('; ')}:</p>`,
             design_html(d, 'third_nf', 'design-third-nf-title', '3NF synthesis'));
  return parts.join('');
}

function bcnf_html(d) {
  const parts = ['<h3 id="design-bcnf-title">BCNF decomposition</h3>'];
  const tree = d.tree || [];
  if (tree.length === 0) {
    parts.push('<p>No dependency violates BCNF, so nothing is split:</p>');
  } else {
    parts.push('<p>A schema with a dependency X → Y that violates BCNF is split into X<sup>+</sup> within the ' +
               'schema and the schema less Y, until no schema has one:</p>',
               list_html('ol', 'bcnf-tree', capped(tree, (s) => `${brief_set(s.schema)}: ` +
                 `${brief_dep(s.violation)} violates BCNF, so it is split into ` +
                 `${and_list(s.parts.map(brief_set))}.`, 'splits')));
    parts.push('<p>The schemas it ends with:</p>');
  }
  if (d.complete === false) {
    parts.push('<p class="limit">A limit stopped the work: a schema\'s dependencies were cut short with no ' +
               'violation found, so it may still violate BCNF.</p>');
  }
  // A lost dependency is the price BCNF can ask, not a fault of this one;
  // the reader should know the 3NF design never asks it.
  const note = d.written && !d.preserved
    ? '<p>A BCNF decomposition need not preserve the dependencies; the 3NF synthesis always does.</p>' : '';
  parts.push(design_html(d, 'bcnf', 'design-bcnf-title', 'BCNF decomposition', note));
  return parts.join('');
}

function designs_html(e) {
  const d = e.design;
  if (!d) return '';
  const parts = [];
  if (d.basis) {
    parts.push('<p>Both designs start from these dependencies over the attribute list:</p>',
               list_html('ul', 'dependencies', capped(d.basis, dep_html, 'dependencies')));
  }
  if (d.third_nf) parts.push(third_nf_html(d.third_nf));
  if (d.bcnf) parts.push(bcnf_html(d.bcnf));
  return parts.join('');
}

// The explanation last drawn, whose design texts the buttons hand over.
let shown = null;

// Puts a design into the input as typing it would, so that the page checks
// it from the start: verdict, address and every section. The button goes
// with the sections the new explanation draws, so the focus moves to the
// input itself, shown from its first line, rather than to nowhere.
function use_design(text) {
  const input = el('input');
  input.value = text;
  input.dispatchEvent(new Event('input'));
  input.focus();
  input.setSelectionRange(0, 0);
  input.scrollTop = 0;
}

el('designs').addEventListener('click', (ev) => {
  const button = ev.target.closest('button[data-design]');
  const d = button && shown?.design?.[button.dataset.design];
  if (d) use_design(d.input_text);
});

// Fills each design section from e, and hides each one e does not hold.
export function show_design(e) {
  shown = e;
  const html_part = (id, html) => {
    el(id).innerHTML = html;
    el(`${id}-part`).hidden = !html;
  };
  html_part('keys', keys_html(e));
  html_part('cover', cover_html(e));
  html_part('forms', forms_html(e));
  html_part('designs', designs_html(e));
}
