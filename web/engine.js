// The core, compiled to WebAssembly. The verdict, the output bytes and the
// warnings come from an instance on the page's own thread, fast enough for
// every keystroke; the explanation comes from a second instance in a worker,
// so that a large one never holds up typing.
import create_lossless from './lossless.js';
import {call_with_bytes, heap_bytes, heap_text} from './heap.js';

let instance = null;

export async function load_engine() {
  instance = await create_lossless();
}

// Answers {output: Uint8Array, warnings: [{line, text}]} for the input's
// bytes: output is exactly what `lossless` writes. A run that aborts (memory
// exhausted) throws and leaves no instance; call load_engine again before
// the next run.
export function run_engine(bytes) {
  const m = instance;
  try {
    call_with_bytes(m, '_lossless_web_run', bytes);
    // Copied out at once: the next call reuses the memory.
    const output = heap_bytes(m, m._lossless_web_output(), m._lossless_web_output_size()).slice();
    const warnings = JSON.parse(heap_text(m, m._lossless_web_warnings(), m._lossless_web_warnings_size()));
    return {output, warnings};
  } catch (e) {
    instance = null;
    throw e;
  }
}

// Explains inputs in the worker, one at a time: an input given while another
// is being explained waits, and is replaced by any later one, so the worker
// never falls behind the typing. on_answer(explanation, tag) receives each
// answer with the tag its input came with; an explanation that fails comes
// as {error: TEXT}.
export class explainer {
  constructor(on_answer) {
    this.on_answer = on_answer;
    this.busy = false;
    this.waiting = null;
    this.start_worker();
  }

  start_worker() {
    this.worker = new Worker(new URL('./explain_worker.js', import.meta.url), {type: 'module'});
    this.worker.onmessage = ({data}) => {
      if (data.broken) this.start_worker();
      this.answered(data.explanation, data.tag);
    };
  }

  explain(bytes, tag) {
    if (this.busy) {
      this.waiting = {bytes, tag};
      return;
    }
    this.busy = true;
    this.worker.postMessage({bytes, tag});
  }

  answered(explanation, tag) {
    this.busy = false;
    const next = this.waiting;
    this.waiting = null;
    if (next) this.explain(next.bytes, next.tag);
    else this.on_answer(explanation, tag);
  }
}
