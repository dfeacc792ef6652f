// The input sheet, made from the core's table of inputs: its groups, labels and units, with the
// core's own checks. Each keystroke goes to the core, which recalculates or says what is wrong
// with the text; the message stays beside the field while its text is refused.
import { el } from './dom.js';

export function createSheet(app) {
  const { description } = app;
  const form = document.getElementById('sheet');
  const nameField = document.getElementById('case-name');
  const unitButtons = [...document.querySelectorAll('input[name="units"]')];
  const fields = new Map(); // key -> { input, unit, message }

  const inputsByKey = new Map(description.inputs.map((input) => [input.key, input]));
  for (const group of description.groups) {
    const rows = group.inputs.map((key) => {
      const input = inputsByKey.get(key);
      const id = `input-${key}`;
      const field = el('input', {
        type: 'text',
        id,
        name: key,
        inputmode: input.whole ? 'numeric' : 'decimal',
        autocomplete: 'off',
        autocorrect: 'off',
        spellcheck: 'false',
        enterkeyhint: 'next',
        // An optional input left empty is not given: the case goes without it.
        placeholder: input.optional ? description.notGiven : undefined,
        'aria-describedby': `${id}-unit ${id}-message`,
      });
      const unit = el('span', { class: 'unit', id: `${id}-unit` });
      const message = el('p', { class: 'field-message', id: `${id}-message`, 'aria-live': 'polite' });
      field.addEventListener('input', () => app.type(key, field.value));
      fields.set(key, { input, field, unit, message });
      return el(
        'div',
        { class: 'field-row' },
        el('label', { for: id, text: input.label }),
        el('div', { class: 'field-box' }, field, unit),
        message,
      );
    });
    form.append(el('fieldset', { class: 'group' }, el('legend', { text: group.title }), rows));
  }
  // Enter moves on to the next field, as Tab does; nothing is ever submitted.
  form.addEventListener('submit', (event) => event.preventDefault());
  form.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !(event.target instanceof HTMLInputElement)) {
      return;
    }
    event.preventDefault();
    const all = [...fields.values()].map(({ field }) => field);
    all[(all.indexOf(event.target) + 1) % all.length].focus();
  });

  nameField.addEventListener('input', () => app.request('name', { name: nameField.value }, { edited: true }));
  for (const button of unitButtons) {
    button.addEventListener('change', () => {
      if (button.checked) {
        app.request('units', { units: button.value }, { edited: true });
      }
    });
  }

  // The fields whose text the core refused: they keep it, with its message, until it is mended
  // or the whole case is rewritten (a unit switch, a file, a new case).
  const refused = new Set();

  function showMessage(key, text) {
    const { field, message } = fields.get(key);
    message.textContent = text ?? '';
    if (text) {
      refused.add(key);
      field.setAttribute('aria-invalid', 'true');
    } else {
      refused.delete(key);
      field.removeAttribute('aria-invalid');
    }
  }

  return {
    // After a recalculation. The field typed in keeps its text as typed; the others show the
    // values as the case now holds them.
    update(state, cause = {}) {
      for (const [key, { input, field, unit }] of fields) {
        unit.textContent = input.unit[state.units];
        if (key === cause.typed) {
          showMessage(key, null);
        } else if (cause.rewrite || !refused.has(key)) {
          if (field.value !== state.fields[key]) {
            field.value = state.fields[key];
          }
          showMessage(key, null);
        }
      }
      for (const [key, { text, message }] of cause.refusedFields ?? []) {
        // A timing has no field of the sheet: the address's alert alone tells of it.
        if (fields.has(key)) {
          fields.get(key).field.value = text;
          showMessage(key, message);
        }
      }
      if (document.activeElement !== nameField) {
        nameField.value = state.name;
      }
      for (const button of unitButtons) {
        button.checked = button.value === state.units;
      }
    },
    refuse(key, message) {
      showMessage(key, message);
    },
  };
}
