// Draws "Your answer": the claims a student wrote after the dependencies,
// each as the explanation judged it. It comes right after the verdict, being
// what a student opens the page to learn. The judging is the explanation's
// own, as is every sentence of why; this file only words the marks and the
// score, so the page grades exactly as `lossless-explain --grade` does.
//
// The helpers are view.js's, which imports this file in turn; they are used
// only once a section is drawn, by which time both files have run.
import {escape, plural} from './view.js';

const el = (id) => document.getElementById(id);

// A mark that colour alone does not carry: a symbol, for the eye, and a
// word, which screen readers say in its place.
const judgements = {
  right: {symbol: '✓', word: 'Right'},
  wrong: {symbol: '✗', word: 'Wrong'},
  unjudged: {symbol: '?', word: 'Not judged'},
};
const judgement_of = (claim) => (claim.right === true ? 'right' : claim.right === false ? 'wrong' : 'unjudged');
// The engine's sentences end bare; one that ends on its own keeps its end.
const ended = (text) => escape(text) + (/[.!?]$/.test(text) ? '' : '.');

// A file of thousands of claim lines would hold the page up; the score
// still counts every one.
const listed_claims = 200;

// The why sentence may begin with a name, which must stay as written, so
// it follows the mark's word instead of being capitalized.
function claim_html(claim) {
  const kind = judgement_of(claim);
  const {symbol, word} = judgements[kind];
  const why = claim.why ? `: ${ended(claim.why)}` : '.';
  return `<li class="${kind}"><p class="claim"><span class="line">line ${claim.line}</span> ` +
    `<code>${escape(claim.claim)}</code></p>` +
    `<p class="why"><span class="judgement"><span class="symbol" aria-hidden="true">${symbol}</span> ` +
    `${word}</span>${why}</p></li>`;
}

// Lines that name a claim but could not be read are not claims, and the
// score leaves them out. Only the explanation warns of them (the page's
// warnings are the `lossless` command's, to which such a line is a note),
// so the section says why, lest a student take a claim left out for one
// judged.
const unread_prefix = 'answer not read: ';
function unread_html(e) {
  const unread = (e.warnings || []).filter((w) => w.text.startsWith(unread_prefix));
  if (unread.length === 0) return '';
  const items = unread.slice(0, listed_claims).map((w) => `<li><span class="line">line ${w.line}</span> ` +
    `${ended(w.text.slice(unread_prefix.length))}</li>`);
  if (unread.length > listed_claims)
    items.push(`<li class="more">${unread.length - listed_claims} more, not shown.</li>`);
  const which = unread.length === 1 ? 'A line names a claim but could not be read, so it is'
    : 'Lines name claims but could not be read, so they are';
  return `<p>${which} not counted:</p><ul class="unread">${items.join('')}</ul>`;
}

function answer_html(e) {
  const claims = e.answer;
  if (!Array.isArray(claims)) return '';
  const parts = [];
  if (claims.length) {
    const items = claims.slice(0, listed_claims).map(claim_html);
    if (claims.length > listed_claims)
      items.push(`<li class="more">${claims.length - listed_claims} more claims, not shown.</li>`);
    parts.push(`<ol class="claims">${items.join('')}</ol>`);
  } else {
    parts.push('<p>No claim could be read.</p>');
  }
  parts.push(unread_html(e));
  if (claims.length) {
    const right = claims.filter((c) => c.right === true).length;
    const unjudged = claims.filter((c) => judgement_of(c) === 'unjudged').length;
    const limit = unjudged ? `; ${unjudged} not judged, as a limit stopped the work first` : '';
    parts.push(`<p class="score">${right} of ${plural(claims.length, 'claim', 'claims')} right${limit}.</p>`);
  }
  // Said plainly: a student whose cover, keys or design differ from the
  // ones the sections below work out would otherwise take a right answer
  // for a wrong one.
  parts.push('<p>Each claim is judged on its meaning, not against the tool\'s own results: a cover, a key list ' +
             'or a design that differs from the ones below can be just as right.</p>');
  return parts.join('');
}

// Fills the section from e, or hides it when e holds no answer.
export function show_answer(e) {
  const html = answer_html(e);
  el('claims').innerHTML = html;
  el('claims-part').hidden = !html;
}
