// The page's figures for `make bench`, in Debian's headless Chromium on a local server: the
// time from a page's start to its first report, a recalculation (the core's reply, and with the
// views in sight drawn again), and the size that the browser downloads, gzipped. Each time is
// the median of several runs, with the slowest beside it; the browser times to a tenth of a
// millisecond.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { serve } from '../scripts/serve.mjs';
import { launchBrowser } from '../tests/browser.mjs';
import { DIST } from '../tests/support.mjs';

const LOADS = 7;
const RECALCULATIONS = 200;
const TARGETS = { firstReport: 500, recalculation: 1, gzipped: 400 * 1024 };

// With BENCH_ARGS the native benchmarks write JSON or CSV to standard output; these lines
// then go to standard error.
const say = process.env.BENCH_ARGS ? (line) => console.error(line) : (line) => console.log(line);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function row(name, value, unit, target, worst) {
  const verdict = target === undefined ? '' : `  (${value <= target ? 'within' : 'OVER'} ${target} ${unit})`;
  const slowest = worst === undefined ? '' : `, slowest ${worst.toFixed(1)} ${unit}`;
  say(`${name.padEnd(62)} ${value.toFixed(1).padStart(7)} ${unit}${slowest}${verdict}`);
}

const server = await serve(DIST, { prefix: '/bench/' });
const chromium = await launchBrowser();
try {
  // The first report after the page starts: a first visit, then one served by the worker.
  const firstVisit = [];
  const again = [];
  for (let i = 0; i < LOADS; ++i) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    for (const times of [firstVisit, again]) {
      await page.goto(server.url, { waitUntil: 'load' });
      await page.waitForSelector('body[data-ready="true"]');
      times.push(await page.evaluate(() => performance.getEntriesByName('tethra-first-report')[0].startTime));
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    }
    await context.close();
  }

  // A recalculation: a value typed into the sheet, over and over, on a wide screen (the page
  // of the report and the flight circle in view) and on a phone (the sheet and its summary).
  async function recalculations(viewport) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForSelector('body[data-ready="true"]');
    const timings = await page.evaluate(async (count) => {
      const field = document.getElementById('input-airspeed');
      performance.clearMeasures();
      for (let i = 0; i < count; ++i) {
        field.value = String(40 + (i % 50) * 0.5);
        field.dispatchEvent(new Event('input', { bubbles: true }));
      }
      return performance.getEntriesByName('tethra-type').map((entry) => [entry.duration, entry.detail.core]);
    }, RECALCULATIONS);
    await context.close();
    return { whole: timings.map(([whole]) => whole), core: timings.map(([, core]) => core) };
  }
  const wide = await recalculations({ width: 1280, height: 800 });
  const phone = await recalculations({ width: 360, height: 640, isMobile: true, hasTouch: true });

  const bytes = (name) => fs.readFileSync(path.join(DIST, name));
  const shipped = [
    ...fs.readdirSync(path.join(DIST, 'assets')).map((name) => `assets/${name}`),
    'sw.js',
  ].filter((name) => /\.(wasm|js|css)$/.test(name));
  const gzipped = Object.fromEntries(shipped.map((name) => [name, zlib.gzipSync(bytes(name), { level: 9 }).length]));
  const total = Object.values(gzipped).reduce((a, b) => a + b, 0);

  say(`The page in ${path.relative(process.cwd(), DIST) || DIST}, Chromium headless (${LOADS} loads, ${RECALCULATIONS} recalculations)`);
  row('first report after load, first visit', median(firstVisit), 'ms', TARGETS.firstReport, Math.max(...firstVisit));
  row('first report after load, from the service worker', median(again), 'ms', TARGETS.firstReport, Math.max(...again));
  const core = [...wide.core, ...phone.core];
  row('recalculation in the page: the core, its request and reply', median(core), 'ms', TARGETS.recalculation, Math.max(...core));
  row('  and the views in sight drawn again, on a wide screen', median(wide.whole), 'ms', undefined, Math.max(...wide.whole));
  row('  and the views in sight drawn again, on a phone', median(phone.whole), 'ms', undefined, Math.max(...phone.whole));
  for (const [name, size] of Object.entries(gzipped)) {
    say(`  ${name.padEnd(60)} ${(size / 1024).toFixed(1).padStart(7)} KiB gzipped, ${(bytes(name).length / 1024).toFixed(1)} KiB`);
  }
  row('wasm, JS and CSS, gzipped', total / 1024, 'KiB', TARGETS.gzipped / 1024);
} finally {
  await chromium.close();
  await server.close();
}
