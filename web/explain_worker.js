// The page's explainer: answers each {bytes, tag} message with
// {explanation, tag}, where explanation is the object
// `lossless-explain --format=json` prints for those bytes. When the
// instance aborts (memory exhausted) the answer says so with broken: true
// and the worker closes.
//
// A message {bytes, run: true} is answered instead with {run: {output,
// warnings}}, what `lossless` writes and warns, or {error: TEXT}; the page
// sends one such message to a worker of its own (run_apart in engine.js).
import create_lossless from './lossless.js';
import {call_with_bytes, heap_text, lossless_run} from './heap.js';

const ready = create_lossless();

onmessage = async ({data: {bytes, tag, run}}) => {
  const m = await ready;
  if (run) {
    let answer;
    try {
      answer = lossless_run(m, bytes);
    } catch (e) {
      postMessage({error: 'This input needs more memory than the page may use.'});
      close();
      return;
    }
    postMessage({run: answer}, [answer.output.buffer]);
    return;
  }
  try {
    call_with_bytes(m, '_lossless_web_explain', bytes);
    const json = heap_text(m, m._lossless_web_explanation(), m._lossless_web_explanation_size());
    postMessage({explanation: JSON.parse(json), tag});
  } catch (e) {
    postMessage({explanation: {error: 'the explanation needs more memory than the page may use'}, tag,
                 broken: true});
    close();
  }
};
