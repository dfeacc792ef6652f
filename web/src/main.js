// Tethra in the browser: the page around the core. It loads the core, builds its forms from the
// core's tables, and shows every reply of the case in each view.
import wasmUrl from 'tethra-core.wasm?url';

import { createChart } from './chart.js';
import { createCircle } from './circle.js';
import { createClasses } from './classes.js';
import { loadCore } from './core.js';
import { debounce } from './dom.js';
import { createFiles } from './files.js';
import { drop, tell } from './messages.js';
import { createNotes } from './notes.js';
import { startOffline } from './offline.js';
import { createReport } from './report.js';
import { createSheet } from './sheet.js';
import { createSolve } from './solve.js';
import { lastCase, rememberLast } from './storage.js';
import './style.css';
import { createTabs } from './tabs.js';
import { createTimer } from './timer.js';

class App {
  constructor(core) {
    this.core = core;
    this.description = core.description;
    this.webCase = core.newCase();
    this.state = null;
    this.views = [];
    this.remember = debounce(() => {
      const saved = this.webCase.save();
      if (saved.ok) {
        rememberLast(saved.bytes);
      }
    }, 500);
  }

  // Runs an operation of the case. A reply that holds the case is shown in every view; an edit
  // of the user's also takes the case out of the address, which no longer names it.
  request(op, args = {}, cause = {}) {
    const start = performance.now();
    const reply = this.webCase.request(op, args);
    const replied = performance.now();
    if (reply.ok && reply.report) {
      this.show(reply, cause);
      // For make bench: the whole recalculation, and the core's part of it.
      performance.measure(`tethra-${op}`, { start, end: performance.now(), detail: { core: replied - start } });
    }
    if (cause.edited) {
      this.edited();
    }
    return reply;
  }

  type(key, text) {
    const reply = this.request('type', { key, text }, { typed: key, edited: true });
    if (!reply.ok) {
      this.sheet.refuse(key, reply.message);
    }
  }

  // File Open; `refuse` shows the core's message where the file was chosen.
  open(bytes, name, refuse, size = bytes.length) {
    const reply = this.webCase.open(bytes, name, size);
    if (!reply.ok) {
      refuse(reply.message);
      return false;
    }
    this.show(reply, { rewrite: true });
    this.edited();
    tell(`Opened ${name}.`, { id: 'file', timeout: 6000, details: reply.warnings });
    return true;
  }

  show(state, cause = {}) {
    this.state = state;
    document.title = `${state.shownName} – Tethra`;
    document.getElementById('case-title').textContent = state.shownName;
    for (const view of this.views) {
      view.update(state, cause);
    }
    this.remember();
  }

  edited() {
    if (window.location.search) {
      window.history.replaceState(null, '', window.location.pathname);
    }
  }
}

// The case the page starts with: the one in the address, else the one last left, else a new one.
function firstState(app) {
  const pairs = [...new URLSearchParams(window.location.search)];
  if (pairs.length > 0) {
    const state = app.webCase.request('address', { pairs });
    const refusedFields = new Map();
    for (const refusal of state.refused) {
      if (refusal.key) {
        refusedFields.set(refusal.key, refusal);
      }
    }
    if (state.refused.length > 0) {
      tell('Some values in the address were not used; those inputs keep the values of a new case.', {
        id: 'address',
        kind: 'alert',
        details: state.refused.map(({ option, text, message }) => `${option}=${text}: ${message}`),
      });
    }
    return { state, cause: { rewrite: true, refusedFields } };
  }
  const bytes = lastCase();
  if (bytes) {
    const state = app.webCase.open(bytes, 'last case.tqx');
    if (state.ok) {
      return { state, cause: { rewrite: true } };
    }
  }
  return { state: app.webCase.state(), cause: { rewrite: true } };
}

async function start() {
  const icon = document.getElementById('app-icon');
  icon.src = new URL('icons/tethra.svg', document.baseURI).href;
  let core;
  try {
    core = await loadCore(wasmUrl, { onError: (line) => console.error(`Tethra's engine: ${line}`) });
  } catch (error) {
    document.getElementById('loading').textContent =
      `The calculator could not start in this browser: ${error.message}. A browser of 2021 or later runs it.`;
    return;
  }
  const app = new App(core);
  app.sheet = createSheet(app);
  const report = createReport({ showReport: () => tabs.select('tab-report') });
  const circle = createCircle();
  const chart = createChart(app);
  app.views.push(
    createNotes(),
    app.sheet,
    createClasses(app),
    report,
    circle,
    chart,
    createSolve(app),
    createTimer(app),
  );
  createFiles(app);
  // The views that draw only while in sight.
  const drawnInSight = { 'view-report': [report, circle], 'view-chart': [chart] };
  const tabs = createTabs({
    shown: (panel, visible) => {
      for (const view of drawnInSight[panel] ?? []) {
        view.shown(visible);
      }
    },
  });

  const { state, cause } = firstState(app);
  app.show(state, cause);
  document.getElementById('loading').remove();
  document.getElementById('case-head').hidden = false;
  for (const id of ['share-button', 'files-button']) {
    document.getElementById(id).disabled = false;
  }
  document.body.dataset.ready = 'true';
  performance.mark('tethra-first-report');
  drop('loading');
  startOffline();
}

start();
