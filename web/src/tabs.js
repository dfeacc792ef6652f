// The views as tabs: a bar at the bottom of a phone's screen, a row above the report on a wide
// one, where the input sheet stays in view beside the rest. Arrow keys, Home and End move
// between the tabs, as in any tab list.
const WIDE = '(min-width: 1024px)';

// `shown(panel, visible)` hears which panels are in sight after every change.
export function createTabs({ shown }) {
  const tabs = [...document.querySelectorAll('[role="tab"]')];
  const panel = (tab) => document.getElementById(tab.getAttribute('aria-controls'));
  const wide = window.matchMedia(WIDE);
  const caseTab = document.getElementById('tab-case');

  function select(tab, { focus = false } = {}) {
    if (wide.matches && tab === caseTab) {
      tab = document.getElementById('tab-report');
    }
    for (const other of tabs) {
      const selected = other === tab;
      other.setAttribute('aria-selected', String(selected));
      other.tabIndex = selected ? 0 : -1;
      // The sheet stays in view on a wide screen.
      panel(other).hidden = !selected && !(wide.matches && other === caseTab);
    }
    if (focus) {
      tab.focus();
    }
    for (const other of tabs) {
      shown(other.getAttribute('aria-controls'), !panel(other).hidden);
    }
  }

  for (const tab of tabs) {
    tab.addEventListener('click', () => select(tab));
    tab.addEventListener('keydown', (event) => {
      const shown = tabs.filter((t) => !(wide.matches && t === caseTab));
      const at = shown.indexOf(tab);
      const next = {
        ArrowRight: shown[(at + 1) % shown.length],
        ArrowLeft: shown[(at - 1 + shown.length) % shown.length],
        Home: shown[0],
        End: shown[shown.length - 1],
      }[event.key];
      if (next) {
        event.preventDefault();
        select(next, { focus: true });
      }
    });
  }
  wide.addEventListener('change', () => select(tabs.find((t) => t.getAttribute('aria-selected') === 'true')));
  select(wide.matches ? document.getElementById('tab-report') : caseTab);
  return {
    select: (id) => select(document.getElementById(id), { focus: true }),
  };
}
