// The core of Tethra, compiled to WebAssembly, behind the binding's small C ABI
// (web/binding/tethra_web.cpp). This is the page's only way into it, and the Node tests load
// it the same way. A request goes in as JSON (with a file's bytes when it opens one); the reply
// comes back as JSON (with a file's bytes when it saves one).
import { ConsoleStdout, File, OpenFile, WASI } from '@bjorn3/browser_wasi_shim';

const decoder = new TextDecoder();
const encoder = new TextEncoder();

// Loads the module from a URL (the page) or from its bytes (Node). `onError` hears what the
// module writes on its standard error, which only a fault of the module itself would.
export async function loadCore(source, { onError = (line) => console.error(line) } = {}) {
  const wasi = new WASI(
    [],
    [],
    [
      new OpenFile(new File([])),
      ConsoleStdout.lineBuffered((line) => onError(line)),
      ConsoleStdout.lineBuffered((line) => onError(line)),
    ],
  );
  const imports = { wasi_snapshot_preview1: wasi.wasiImport };
  let instance;
  if (typeof source === 'string' || source instanceof URL) {
    const response = await fetch(source);
    if (!response.ok) {
      throw new Error(`the engine could not be loaded (${response.status} ${response.statusText})`);
    }
    ({ instance } = await WebAssembly.instantiateStreaming(response, imports));
  } else {
    ({ instance } = await WebAssembly.instantiate(source, imports));
  }
  wasi.initialize(instance);
  return new Core(instance.exports);
}

class Core {
  constructor(exports) {
    this.exports = exports;
    this.description = this.#read(exports.tethra_describe()).json;
  }

  // A case of its own: the desktop program's document, behind its operations.
  newCase() {
    return new Case(this, this.exports.tethra_case_new());
  }

  // Copies bytes into the module's memory; the caller frees them.
  copyIn(bytes) {
    const pointer = this.exports.tethra_alloc(bytes.length);
    if (pointer === 0) {
      throw new Error('the engine has no memory left');
    }
    new Uint8Array(this.exports.memory.buffer, pointer, bytes.length).set(bytes);
    return pointer;
  }

  // A reply: the lengths of its JSON and of its attachment, then both. Freed once read.
  #read(pointer) {
    if (pointer === 0) {
      throw new Error('the engine has no memory left');
    }
    const view = new DataView(this.exports.memory.buffer);
    const jsonSize = view.getUint32(pointer, true);
    const attachmentSize = view.getUint32(pointer + 4, true);
    const start = pointer + 8;
    const memory = new Uint8Array(this.exports.memory.buffer);
    const json = JSON.parse(decoder.decode(memory.subarray(start, start + jsonSize)));
    const attachment = memory.slice(start + jsonSize, start + jsonSize + attachmentSize);
    this.exports.tethra_free(pointer);
    return { json, attachment };
  }

  call(handle, request, attachment = new Uint8Array()) {
    const text = encoder.encode(JSON.stringify(request));
    const requestPointer = this.copyIn(text);
    const attachmentPointer = this.copyIn(attachment);
    try {
      return this.#read(
        this.exports.tethra_case_call(
          handle,
          requestPointer,
          text.length,
          attachmentPointer,
          attachment.length,
        ),
      );
    } finally {
      this.exports.tethra_free(requestPointer);
      this.exports.tethra_free(attachmentPointer);
    }
  }
}

class Case {
  constructor(core, handle) {
    this.core = core;
    this.handle = handle;
  }

  // The reply's JSON; `op` names the operation and the rest are its arguments.
  request(op, args = {}) {
    return this.core.call(this.handle, { op, ...args }).json;
  }

  state() {
    return this.request('state');
  }

  // File Open on the bytes of a file; `size` is the file's, when its bytes were not read.
  open(bytes, name, size = bytes.length) {
    return this.core.call(this.handle, { op: 'open', name, size }, bytes).json;
  }

  // File Save: the reply, and the bytes of the file when it is ok.
  save() {
    const { json, attachment } = this.core.call(this.handle, { op: 'save' });
    return { ...json, bytes: attachment };
  }

  free() {
    this.core.exports.tethra_case_free(this.handle);
    this.handle = 0;
  }
}
