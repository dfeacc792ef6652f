// Solve: the value of one input at which one result takes a target, with the answers and the
// explanations of tethra-cli solve, and the value found typed into the case on request.
import { el } from './dom.js';

export function createSolve(app) {
  const { description } = app;
  const form = document.getElementById('solve-form');
  const answer = document.getElementById('solve-answer');
  const results = new Map(description.results.map((field) => [field.name, field]));
  const row = (id, label, control, unit) =>
    el('div', { class: 'field-row' }, el('label', { for: id, text: label }), el('div', { class: 'field-box' }, control, unit));

  const input = el(
    'select',
    { id: 'solve-input' },
    description.inputs.filter((i) => i.solvable).map((i) => el('option', { value: i.key, text: i.label })),
  );
  const field = el(
    'select',
    { id: 'solve-field' },
    description.results.map((f) => el('option', { value: f.name, text: f.label })),
  );
  const textField = (id) =>
    el('input', { type: 'text', id, inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false' });
  const target = textField('solve-target');
  const targetUnit = el('span', { class: 'unit', id: 'solve-target-unit' });
  const from = textField('solve-from');
  const to = textField('solve-to');
  const inputUnits = [el('span', { class: 'unit' }), el('span', { class: 'unit' })];
  input.value = description.solve.input;
  field.value = description.solve.field;

  form.append(
    el(
      'fieldset',
      { class: 'group' },
      el('legend', { text: 'Find' }),
      row('solve-input', 'The input', input, null),
      row('solve-field', 'so that', field, null),
      row('solve-target', 'is', target, targetUnit),
    ),
    el(
      'fieldset',
      { class: 'group' },
      el('legend', { text: 'Search only (optional)' }),
      row('solve-from', 'From', from, inputUnits[0]),
      row('solve-to', 'To', to, inputUnits[1]),
    ),
    el('button', { type: 'submit', class: 'button primary wide', text: 'Solve' }),
  );

  let state = null;
  // The target starts as the case's own value of the result, ready to be typed over.
  const offerTarget = () => {
    target.value = state?.resultTexts[field.value] ?? '';
  };
  const showUnits = () => {
    if (!state) {
      return;
    }
    targetUnit.textContent = results.get(field.value).unit[state.units];
    const inputUnit = description.inputs.find((i) => i.key === input.value).unit[state.units];
    for (const unit of inputUnits) {
      unit.textContent = inputUnit;
    }
  };
  field.addEventListener('change', () => {
    offerTarget();
    showUnits();
  });
  input.addEventListener('change', () => {
    from.value = '';
    to.value = '';
    showUnits();
  });

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const reply = app.webCase.request('solve', {
      input: input.value,
      field: field.value,
      target: target.value.trim(),
      from: from.value.trim(),
      to: to.value.trim(),
    });
    from.placeholder = reply.range?.from ?? '';
    to.placeholder = reply.range?.to ?? '';
    // On a phone the answer lies below the form, out of sight.
    const showAnswer = () => answer.scrollIntoView({ block: 'nearest' });
    if (!reply.ok || !reply.found) {
      answer.replaceChildren(el('p', { class: 'refusal', role: 'alert', text: reply.message }));
      showAnswer();
      return;
    }
    answer.replaceChildren(
      el('p', { class: 'answer-main', text: reply.shown }),
      el('pre', { class: 'answer-lines', text: reply.lines.join('\n') }),
      el('button', {
        type: 'button',
        class: 'button primary wide',
        text: 'Use this value in the case',
        onclick: () => {
          app.request('apply', { input: reply.input, value: reply.value }, { edited: true });
          answer.replaceChildren(el('p', { class: 'answer-note', text: 'The case now uses this value.' }));
        },
      }),
    );
    showAnswer();
  });

  return {
    update(next) {
      const first = state === null;
      const unitsChanged = state !== null && state.units !== next.units;
      state = next;
      if (first || unitsChanged) {
        offerTarget();
      }
      showUnits();
    },
  };
}
