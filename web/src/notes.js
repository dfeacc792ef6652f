// The banner under the app bar with what the figures alone do not tell (a windspeed that leaves
// no headway, an input the model clamped, ...): the report's notes, whole sentences, in sight on
// every view and at every scroll while any is in force, as the desktop's banner above its report.
// The report keeps them below its rule too, for the page.
import { el } from './dom.js';

export function createNotes() {
  const banner = document.getElementById('notes-banner');
  // The bars above stick together: what scrolls under them, and the wide screen's sheet, keeps
  // clear of the banner's height too.
  new ResizeObserver(() => {
    document.documentElement.style.setProperty('--notes-height', `${banner.offsetHeight}px`);
  }).observe(banner);
  let shown = [];

  return {
    update(state) {
      const { notes } = state.report;
      if (notes.length === shown.length && notes.every((note, i) => note === shown[i])) {
        return;
      }
      shown = notes;
      banner.replaceChildren(...notes.map((note) => el('p', { text: note })));
      banner.hidden = notes.length === 0;
    },
  };
}
