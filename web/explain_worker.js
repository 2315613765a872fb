// The page's explainer: answers each {bytes, tag} message with
// {explanation, tag}, where explanation is the object
// `lossless-explain --format=json` prints for those bytes. When the
// instance aborts (memory exhausted) the answer says so with broken: true
// and the worker closes.
import create_lossless from './lossless.js';

const ready = create_lossless();

onmessage = async ({data: {bytes, tag}}) => {
  const m = await ready;
  try {
    const pointer = m._malloc(Math.max(bytes.length, 1));
    m.HEAPU8.set(bytes, pointer);
    m._lossless_web_explain(pointer, bytes.length);
    m._free(pointer);
    const start = m._lossless_web_explanation();
    const json = m.HEAPU8.subarray(start, start + m._lossless_web_explanation_size());
    postMessage({explanation: JSON.parse(new TextDecoder().decode(json)), tag});
  } catch (e) {
    postMessage({explanation: {error: 'the explanation needs more memory than the page may use'}, tag,
                 broken: true});
    close();
  }
};
