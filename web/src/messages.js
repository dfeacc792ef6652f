// The line of messages under the app bar: what the page has to tell (a value of the address
// that it did not use, a file it could not open, an update), each with its own buttons.
import { el } from './dom.js';

const area = () => document.getElementById('messages');

// Shows a message; one with the same `id` replaces the last. Returns a function that removes it.
export function tell(text, { id, kind = 'info', actions = [], details = [], timeout = 0 } = {}) {
  if (id) {
    drop(id);
  }
  const close = () => item.remove();
  const item = el(
    'div',
    { class: `message ${kind}`, role: kind === 'alert' ? 'alert' : null, 'data-id': id },
    el('p', { text }),
    details.length ? el('ul', {}, details.map((line) => el('li', { text: line }))) : null,
    el(
      'div',
      { class: 'message-actions' },
      actions.map(({ label, run, primary }) =>
        el('button', {
          type: 'button',
          class: primary ? 'button primary' : 'button',
          text: label,
          onclick: () => {
            close();
            run?.();
          },
        }),
      ),
      el('button', { type: 'button', class: 'button quiet', text: 'Dismiss', onclick: close }),
    ),
  );
  area().append(item);
  if (timeout > 0) {
    setTimeout(close, timeout);
  }
  return close;
}

export function drop(id) {
  for (const item of area().querySelectorAll('.message')) {
    if (item.dataset.id === id) {
      item.remove();
    }
  }
}
