// The core, compiled to WebAssembly, behind one call: the input's bytes in;
// the explanation object and the exact bytes of `lossless`'s output file out.
import create_lossless from './lossless.js';

let instance = null;

export async function load_engine() {
  instance = await create_lossless();
}

// Answers {output: Uint8Array, explanation: object} for the input's bytes.
// A run that aborts (memory exhausted) throws and leaves no instance; call
// load_engine again before the next run.
export function run_engine(bytes) {
  const m = instance;
  try {
    const pointer = m._malloc(Math.max(bytes.length, 1));
    m.HEAPU8.set(bytes, pointer);
    m._lossless_web_run(pointer, bytes.length);
    m._free(pointer);
    // HEAPU8 is replaced when memory grows, so it is looked up after the run
    // and the output copied out at once.
    const out = m._lossless_web_output();
    const output = m.HEAPU8.slice(out, out + m._lossless_web_output_size());
    const start = m._lossless_web_explanation();
    const json = m.HEAPU8.subarray(start, start + m._lossless_web_explanation_size());
    return {output, explanation: JSON.parse(new TextDecoder().decode(json))};
  } catch (e) {
    instance = null;
    throw e;
  }
}
