// The page's explainer: answers each {bytes, tag} message with
// {explanation, tag}, where explanation is the object
// `lossless-explain --format=json` prints for those bytes. When the
// instance aborts (memory exhausted) the answer says so with broken: true
// and the worker closes.
import create_lossless from './lossless.js';
import {call_with_bytes, heap_text} from './heap.js';

const ready = create_lossless();

onmessage = async ({data: {bytes, tag}}) => {
  const m = await ready;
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
