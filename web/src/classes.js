// The event class of the case: a select made from the core's table of classes, None first.
// The report's block checks the case against the class; beside the select, its source. A
// class that a file brought from elsewhere, which the page's table does not know, shows as
// such and cannot be chosen again.
import { el } from './dom.js';

export function createClasses(app) {
  const { classes, checkTheRuleBook } = app.description;
  const select = document.getElementById('event-class');
  const source = document.getElementById('event-class-source');
  const byId = new Map(classes.map((c) => [c.id, c]));

  select.append(el('option', { value: '', text: 'None' }));
  for (const c of classes) {
    select.append(el('option', { value: c.id, text: `${c.name} (${c.id})` }));
  }
  const unknown = el('option', { value: '', disabled: '', hidden: '' });
  select.append(unknown);

  select.addEventListener('change', () => app.request('class', { id: select.value }, { edited: true }));

  return {
    update(state) {
      const id = state.eventClass;
      const known = id === '' || byId.has(id);
      unknown.hidden = known;
      if (known) {
        select.value = id;
      } else {
        unknown.value = id;
        unknown.textContent = `${id} (not among the classes known here)`;
        unknown.selected = true;
      }
      const chosen = byId.get(id);
      source.textContent = chosen ? `Line rules from ${chosen.source}. ${checkTheRuleBook}` : '';
    },
  };
}
