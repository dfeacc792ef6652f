// Cases kept on the device, in the browser's local storage: the last case, so that the page
// opens where it was left, and a short list of named cases. Each is kept as the bytes of its
// case file, and comes back through the core's reader like any file.
const LAST = 'tethra.last-case';
const KEPT = 'tethra.kept-cases';
const MOST_KEPT = 20;
const FULL =
  "The browser's storage for this page is full: delete a kept case here and keep this one again.";

function toBase64(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary);
}

function fromBase64(text) {
  try {
    return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  } catch {
    return null;
  }
}

function read(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null; // storage switched off: nothing is kept
  }
}

function write(key, value) {
  try {
    localStorage.setItem(key, value);
    return { ok: true };
  } catch {
    return { ok: false, message: FULL };
  }
}

export function rememberLast(bytes) {
  return write(LAST, toBase64(bytes));
}

export function lastCase() {
  const text = read(LAST);
  return text === null ? null : fromBase64(text);
}

export function keptCases() {
  try {
    const list = JSON.parse(read(KEPT) ?? '[]');
    return Array.isArray(list) ? list.filter((item) => typeof item?.file === 'string') : [];
  } catch {
    return [];
  }
}

export function keptBytes(item) {
  return fromBase64(item.file);
}

// Keeps a case under its name, in place of one kept under the same name, newest first.
export function keep(name, bytes) {
  const others = keptCases().filter((item) => item.name !== name);
  const item = { id: `${Date.now()}-${Math.random().toString(36).slice(2, 8)}`, name, saved: Date.now(), file: toBase64(bytes) };
  return write(KEPT, JSON.stringify([item, ...others].slice(0, MOST_KEPT)));
}

export function forget(id) {
  write(KEPT, JSON.stringify(keptCases().filter((item) => item.id !== id)));
}
