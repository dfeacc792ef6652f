// Files: open a ".tqx" file through the core's bounded reader, save the case as the core
// writes it, export the printed page as SVG, and keep cases on the device. Also the link that
// carries the case in its address.
import { el } from './dom.js';
import { tell } from './messages.js';
import { pageSvg } from './report.js';
import { forget, keep, keptBytes, keptCases } from './storage.js';

function download(bytes, type, fileName) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = el('a', { href: url, download: fileName, hidden: true });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

export function createFiles(app) {
  const $ = (id) => document.getElementById(id);
  const dialog = $('files-dialog');
  const chooser = $('open-file');
  const refusal = $('files-refusal');
  const saveButton = $('save-button');
  const list = $('kept');
  const empty = $('kept-empty');

  const refuse = (message) => {
    refusal.textContent = message ?? '';
    refusal.hidden = !message;
  };

  function showKept() {
    const items = keptCases();
    empty.hidden = items.length > 0;
    list.replaceChildren(
      ...items.map((item) =>
        el(
          'li',
          {},
          el(
            'div',
            { class: 'kept-name' },
            el('span', { text: item.name }),
            el('small', { text: new Date(item.saved).toLocaleString() }),
          ),
          el('button', {
            type: 'button',
            class: 'button',
            text: 'Open',
            'aria-label': `Open ${item.name}`,
            onclick: () => {
              const bytes = keptBytes(item);
              if (bytes && app.open(bytes, `${item.name}.tqx`, refuse)) {
                dialog.close();
              }
            },
          }),
          el('button', {
            type: 'button',
            class: 'button quiet',
            text: 'Delete',
            'aria-label': `Delete ${item.name}`,
            onclick: () => {
              forget(item.id);
              showKept();
            },
          }),
        ),
      ),
    );
  }

  $('files-button').addEventListener('click', () => {
    refuse(null);
    saveButton.textContent = `Save as ${app.state.fileName}`;
    showKept();
    dialog.showModal();
  });
  $('files-close').addEventListener('click', () => dialog.close());
  dialog.addEventListener('click', (event) => {
    if (event.target === dialog) {
      dialog.close(); // a tap beside the sheet
    }
  });

  $('open-button').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file) {
      return;
    }
    // The core refuses a file too large before a byte of it is read.
    const bytes = file.size > app.description.fileMaxBytes ? new Uint8Array() : new Uint8Array(await file.arrayBuffer());
    if (app.open(bytes, file.name, refuse, file.size)) {
      dialog.close();
    }
  });

  saveButton.addEventListener('click', () => {
    const saved = app.webCase.save();
    if (!saved.ok) {
      refuse(saved.message);
      return;
    }
    download(saved.bytes, 'application/x-tethra-case', saved.fileName);
    dialog.close();
    tell(`Saved as ${saved.fileName}.`, { id: 'file', timeout: 6000, details: saved.warnings });
  });

  $('export-button').addEventListener('click', () => {
    download(pageSvg(app.state), 'image/svg+xml', app.state.pageFileName);
    dialog.close();
  });

  $('new-button').addEventListener('click', () => {
    app.request('new', {}, { rewrite: true, edited: true });
    dialog.close();
  });

  $('keep-button').addEventListener('click', () => {
    const saved = app.webCase.save();
    const kept = saved.ok ? keep(app.state.name, saved.bytes) : saved;
    refuse(kept.ok ? null : kept.message);
    showKept();
  });

  // The case in the address, in the terminal's option names, for a link to share.
  $('share-button').addEventListener('click', async () => {
    const { pairs } = app.webCase.request('link');
    const url = new URL(window.location.href);
    url.search = new URLSearchParams(pairs).toString();
    url.hash = '';
    window.history.replaceState(null, '', url);
    try {
      if (navigator.share && matchMedia('(pointer: coarse)').matches) {
        await navigator.share({ title: app.state.shownName, url: url.href });
        return;
      }
      await navigator.clipboard.writeText(url.href);
      tell('The link to this case is in the address bar and on the clipboard.', { id: 'share', timeout: 6000 });
    } catch {
      tell('The link to this case is in the address bar: copy it from there.', { id: 'share', timeout: 8000 });
    }
  });
}
