// The page in Debian's headless Chromium, served from a folder of a local server as any static
// host would, against tethra-cli: the report of cases given in the address and of a file opened
// through the file input, refusals, a saved file, offline use and updates, hostile names, the
// phone's width, the keyboard, and never an error in the console or a breach of the page's CSP.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../scripts/serve.mjs';
import { PHONE, WIDE, launchBrowser } from './browser.mjs';
import {
  CASES,
  DIST,
  NO_CIRCLE,
  TIME_LINE,
  cliArgs,
  cliReport,
  runCli,
  temporaryFolder,
  withoutTime,
} from './support.mjs';

let chromium;
let server;
const folder = temporaryFolder('tethra-page-test-');

before(async () => {
  assert.ok(fs.existsSync(path.join(DIST, 'index.html')), `no page in ${DIST}: run make web`);
  server = await serve(DIST, { prefix: '/a/folder/of/the/host/' });
  chromium = await launchBrowser();
});

after(async () => {
  await chromium?.close();
  await server?.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

const addressOf = (options) => `${server.url}?${new URLSearchParams(options)}`;

// A page in a browser context of its own (its own storage, service worker and downloads) that
// records console errors, uncaught exceptions and breaches of its CSP; `close` fails the test
// that opened it on any of them.
async function open(url, { viewport = WIDE, downloads, incognito = true } = {}) {
  // Chromium installs nothing from an incognito context: a test of that takes the browser's own.
  const context = incognito ? await chromium.browser.createBrowserContext() : chromium.browser.defaultBrowserContext();
  if (downloads) {
    const session = await chromium.browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {
      behavior: 'allow',
      downloadPath: downloads,
      browserContextId: context.id,
    });
  }
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error}`));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`CSP refused ${event.blockedURI} (${event.violatedDirective})`);
    });
  });
  await page.setViewport(viewport);
  if (url) {
    await load(page, url);
  }
  return {
    page,
    problems,
    // `allowed` names the problems a test provokes on purpose; they are given back.
    async close({ allowed } = {}) {
      await (incognito ? context.close() : page.close());
      const unexpected = problems.filter((problem) => !allowed?.test(problem));
      assert.deepEqual(unexpected, [], 'the page reported problems');
      return problems.filter((problem) => allowed?.test(problem));
    },
  };
}

async function waitForFile(file) {
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.ok(fs.existsSync(file), `no ${file} among ${fs.readdirSync(path.dirname(file))}`);
}

async function load(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]');
}

const reportText = (page) => page.$eval('#report-text', (pre) => pre.textContent);

// Waits until the report is no longer `before`.
async function reportAfter(page, before) {
  await page.waitForFunction((old) => document.getElementById('report-text').textContent !== old, {}, before);
  return reportText(page);
}

// Waits until the report is `expected` but for its time line, and gives it: a report seen on
// the way there (after each keystroke of a number) is no failure.
async function reportBecomes(page, expected) {
  await page
    .waitForFunction(
      (wanted, time) => {
        const shown = document.getElementById('report-text').textContent;
        return shown.replace(new RegExp(time, 'm'), '<time>') === wanted;
      },
      { timeout: 5000 },
      withoutTime(expected),
      TIME_LINE.source,
    )
    .catch(() => {});
  return reportText(page);
}

// Types over a field's text, as a user who scrolled to it first: on a phone the tab bar covers
// the foot of the screen.
async function typeInto(page, selector, text) {
  await page.$eval(selector, (field) => field.scrollIntoView({ block: 'center' }));
  await page.click(selector, { count: 3 });
  await page.keyboard.press('Backspace');
  await page.type(selector, text);
}

describe('the report is the terminal’s', () => {
  test('for a table of cases given in the address', async () => {
    const { page, close } = await open(null);
    for (const { name, options } of CASES) {
      await load(page, addressOf(options));
      assert.equal(withoutTime(await reportText(page)), withoutTime(cliReport(options)), name);
      assert.equal(await page.$('.message.alert'), null, `${name}: nothing refused`);
    }
    await close();
  });

  test('for a case without a flight circle, with the terminal’s reason', async () => {
    const { page, close } = await open(addressOf(NO_CIRCLE.options));
    const refusal = runCli(['report', ...cliArgs(NO_CIRCLE.options)]).stderr;
    const reason = refusal.replace(/^tethra-cli: the case cannot be computed: /, '').trim();
    const shown = await page.$eval('#circle-picture', (box) => box.textContent);
    assert.match(shown, /no flight circle/i);
    const rows = await page.$eval('#report-page', (box) => box.textContent.replace(/\s+/g, ' '));
    assert.ok(rows.toLowerCase().includes(reason.slice(0, 60).toLowerCase()), rows);
    await close();
  });

  test('for a file opened through the file input, and a damaged one is refused', async () => {
    const file = path.join(folder, 'Field 7.tqx');
    const options = { units: 'us', temperature: '40', humidity: '80', 'line-length': '58', name: 'Field 7' };
    assert.equal(runCli(['save', file, ...cliArgs(options)]).status, 0);
    const { page, close } = await open(server.url);
    const before = await reportText(page);
    await (await page.$('#open-file')).uploadFile(file);
    const opened = await reportAfter(page, before);
    const native = runCli(['report', file, '--units', 'us', '--color', 'never']).stdout.toString();
    assert.equal(withoutTime(opened), withoutTime(native));

    const damaged = path.join(folder, 'damaged.tqx');
    fs.writeFileSync(damaged, fs.readFileSync(file).subarray(0, 30));
    await page.click('#files-button');
    await (await page.$('#open-file')).uploadFile(damaged);
    await page.waitForSelector('#files-refusal:not([hidden])');
    const message = await page.$eval('#files-refusal', (p) => p.textContent);
    assert.match(message, /^cannot open 'damaged\.tqx': /);
    assert.equal(await reportText(page), opened, 'the case is as it was');
    await close();
  });
});

describe('the input sheet and the address', () => {
  test('a refused value shows its message beside its field until it is mended', async () => {
    const { page, close } = await open(server.url, { viewport: PHONE });
    const before = await reportText(page);
    const message = () => page.$eval('#input-lineLength-message', (p) => p.textContent);
    await typeInto(page, '#input-lineLength', 'abc');
    await page.waitForFunction(() => document.getElementById('input-lineLength-message').textContent !== '');
    assert.equal(await message(), 'Please enter a number.');
    assert.equal(await page.$eval('#input-lineLength', (i) => i.getAttribute('aria-invalid')), 'true');
    assert.equal(await reportText(page), before, 'the report keeps the last value taken');
    // On the way to 400 the field takes 4 and 40, then refuses.
    await typeInto(page, '#input-lineLength', '400');
    await page.waitForFunction(() => document.getElementById('input-lineLength-message').textContent !== '');
    assert.equal(await message(), 'Please enter a number between 0.5 and 300.');
    assert.match(await reportText(page), /Line length {2}40\.000 m/);
    await typeInto(page, '#input-lineLength', '12.5');
    const expected = cliReport({ 'line-length': '12.5' });
    assert.equal(withoutTime(await reportBecomes(page, expected)), withoutTime(expected));
    assert.equal(await message(), '');
    assert.equal(await page.$eval('#input-lineLength', (i) => i.getAttribute('aria-invalid')), null);
    await close();
  });

  test('a bad value in the address shows its message and leaves that input as a new case has it', async () => {
    const options = { 'line-diameter': 'abc', airspeed: '60', units: 'us' };
    const { page, close } = await open(addressOf(options));
    assert.equal(await page.$eval('#input-lineDiameter', (i) => i.value), 'abc');
    assert.equal(await page.$eval('#input-lineDiameter-message', (p) => p.textContent), 'Please enter a number.');
    const alert = await page.$eval('.message.alert', (m) => m.textContent);
    assert.match(alert, /line-diameter=abc: Please enter a number\./);
    assert.equal(withoutTime(await reportText(page)), withoutTime(cliReport({ units: 'us', airspeed: '60' })));
    await close();
  });

  test('a timing in the address that sets no airspeed is told in the alert, the rest taken', async () => {
    for (const [options, said] of [
      [{ laps: '10', weight: '0.5' }, /laps=10: laps=10 needs time=SECONDS/],
      [{ laps: '10', time: '1', weight: '0.5' }, /laps=10: laps=10 time=1 give no airspeed: no airspeed from 1 to 150/],
    ]) {
      const { page, close } = await open(addressOf(options));
      const alert = await page.$eval('.message.alert', (m) => m.textContent);
      assert.match(alert, said);
      assert.equal(withoutTime(await reportText(page)), withoutTime(cliReport({ weight: '0.5' })));
      await close();
    }
  });

  test('the line strength may be left empty, and the elevation is on the handle’s group', async () => {
    const { page, close } = await open(server.url, { viewport: PHONE });
    const fresh = await reportText(page);
    const field = (key, property) => page.$eval(`#input-${key}`, (input, p) => input[p], property);
    assert.deepEqual([await field('lineStrength', 'value'), await field('lineStrength', 'placeholder')], ['', 'not given']);
    assert.equal(await field('elevation', 'placeholder'), '');
    const group = (key) =>
      page.$eval(`#input-${key}`, (input) => input.closest('fieldset').querySelector('legend').textContent);
    assert.equal(await group('lineStrength'), 'Line Length & Diameter');
    assert.equal(await group('elevation'), 'Handle Radius & Angle');
    await typeInto(page, '#input-lineStrength', '250');
    await typeInto(page, '#input-elevation', '30');
    const expected = cliReport({ 'line-strength': '250', elevation: '30' });
    assert.equal(withoutTime(await reportBecomes(page, expected)), withoutTime(expected));
    // Emptied, the strength is not given again: the fit's safe load, and no word of a rating.
    await typeInto(page, '#input-lineStrength', '');
    const level = cliReport({ elevation: '30' });
    assert.equal(withoutTime(await reportBecomes(page, level)), withoutTime(level));
    assert.equal(await page.$eval('#input-lineStrength-message', (m) => m.textContent), '');
    assert.notEqual(level, fresh);
    await close();
  });

  test('the unit switch, the name and the Share link give a link to the same case', async () => {
    const { page, close } = await open(server.url);
    const expected = cliReport({ units: 'us', airspeed: '170', name: 'Stunt 60' });
    await page.click('label[for="units-us"]');
    await page.waitForFunction(() => document.getElementById('report-text').textContent.includes('USCS'));
    await typeInto(page, '#input-airspeed', '170');
    await typeInto(page, '#case-name', 'Stunt 60');
    const shown = await reportBecomes(page, expected);
    assert.equal(withoutTime(shown), withoutTime(expected));
    await page.click('#share-button');
    await page.waitForFunction(() => window.location.search !== '');
    const address = await page.evaluate(() => window.location.search);
    assert.deepEqual(
      [...new URLSearchParams(address)],
      [
        ['units', 'us'],
        ['airspeed', '170'],
        ['name', 'Stunt 60'],
      ],
    );
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(withoutTime(await reportText(page)), withoutTime(shown));
    await close();
  });
});

describe('the event class', () => {
  test('the select checks the case as --class does, and the link and the saved file keep it', async () => {
    const downloads = fs.mkdtempSync(path.join(folder, 'class-'));
    const { page, close } = await open(server.url, { viewport: PHONE, downloads });
    const chosen = () => page.$eval('#event-class', (select) => select.value);
    assert.equal(await chosen(), '');
    assert.equal(await page.$eval('#event-class-source', (p) => p.textContent), '');
    await page.$eval('#event-class', (select) => select.scrollIntoView({ block: 'center' }));
    await page.select('#event-class', 'f2d');
    const expected = cliReport({ class: 'f2d' });
    assert.equal(withoutTime(await reportBecomes(page, expected)), withoutTime(expected));
    assert.equal(
      await page.$eval('#event-class-source', (p) => p.textContent),
      'Line rules from "Rules for F2D – 2011 version" (f2d.dk), 2011. Check the current rule book.',
    );
    await page.click('#share-button');
    await page.waitForFunction(() => window.location.search !== '');
    assert.deepEqual([...new URLSearchParams(await page.evaluate(() => window.location.search))], [['class', 'f2d']]);
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await chosen(), 'f2d');

    await page.click('#files-button');
    await page.click('#save-button');
    const saved = path.join(downloads, 'Baseline F2C from Brenholt Spreadsheet Calculator.tqx');
    await waitForFile(saved);
    const native = runCli(['report', saved, '--format', 'json']);
    assert.equal(native.status, 0, native.stderr);
    assert.equal(JSON.parse(native.stdout).class.id, 'f2d');
    await close();
  });

  test('a club’s class from a file is shown as not known here, and another can be chosen', async () => {
    const classes = path.join(folder, 'club-classes.json');
    fs.writeFileSync(
      classes,
      JSON.stringify({ classes: [{ id: 'club-racing', name: 'Club racing', source: 'Club rules', mostWeight: '1 kg' }] }),
    );
    const file = path.join(folder, 'Club race.tqx');
    const saved = runCli(['save', file, '--class', 'club-racing', '--classes', classes, '--name', 'Club race']);
    assert.equal(saved.status, 0, saved.stderr);
    const { page, close } = await open(server.url, { viewport: PHONE });
    const before = await reportText(page);
    await (await page.$('#open-file')).uploadFile(file);
    const opened = await reportAfter(page, before);
    const native = runCli(['report', file, '--color', 'never']).stdout.toString();
    assert.equal(withoutTime(opened), withoutTime(native));
    assert.match(opened, /The case's class 'club-racing' is not among the known classes/);
    const shown = () =>
      page.$eval('#event-class', (select) => {
        const option = select.options[select.selectedIndex];
        return { value: option.value, text: option.textContent, hidden: option.hidden, disabled: option.disabled };
      });
    assert.deepEqual(await shown(), {
      value: 'club-racing',
      text: 'club-racing (not among the classes known here)',
      hidden: false,
      disabled: true,
    });
    assert.equal(await page.$eval('#event-class-source', (p) => p.textContent), '');

    await page.$eval('#event-class', (select) => select.scrollIntoView({ block: 'center' }));
    await page.select('#event-class', 'f2b');
    await page.waitForFunction(() => document.getElementById('report-text').textContent.includes('Class f2b'));
    assert.deepEqual(await shown(), { value: 'f2b', text: 'FAI F2B aerobatics (f2b)', hidden: false, disabled: false });
    assert.equal(
      await page.$eval('#event-class', (select) => [...select.options].filter((o) => !o.hidden).length),
      9,
      'None and the eight classes, without the club’s',
    );
    await close();
  });
});

describe('files', () => {
  test('a saved file reopens in tethra-cli as the same case', async () => {
    const downloads = fs.mkdtempSync(path.join(folder, 'downloads-'));
    const { page, close } = await open(addressOf({ units: 'us', weight: '2.1', windspeed: '9' }), { downloads });
    await typeInto(page, '#case-name', 'At the field: Höhe ✈');
    await page.waitForFunction(() => document.getElementById('case-title').textContent === 'At the field: Höhe ✈');
    const shown = await reportText(page);
    await page.click('#files-button');
    await page.click('#save-button');
    const saved = path.join(downloads, 'At the field_ Höhe ✈.tqx');
    await waitForFile(saved);
    const native = runCli(['report', saved, '--units', 'us', '--color', 'never']);
    assert.equal(native.status, 0, native.stderr);
    assert.equal(withoutTime(native.stdout.toString()), withoutTime(shown));
    await close();
  });

  test('the printed page exports as SVG with the report’s lines', async () => {
    const downloads = fs.mkdtempSync(path.join(folder, 'svg-'));
    const { page, close } = await open(addressOf({ name: 'Page <one>' }), { downloads });
    await page.click('#files-button');
    await page.click('#export-button');
    const file = path.join(downloads, 'Page _one_.svg');
    await waitForFile(file);
    const svg = fs.readFileSync(file, 'utf8');
    assert.match(svg, /<title>Page &lt;one&gt;<\/title>/);
    assert.match(svg, />COMPUTED DATA</);
    assert.match(svg, />Lap time {2}1\.911 sec/);
    await close();
  });

  test('cases kept on the device open again, and go', async () => {
    const { page, close } = await open(addressOf({ airspeed: '48', name: 'Kept one' }));
    const kept = await reportText(page);
    await page.click('#files-button');
    await page.click('#keep-button');
    await page.waitForSelector('#kept li');
    await page.click('#new-button');
    const fresh = await reportAfter(page, kept);
    await page.click('#files-button');
    await page.click('#kept li button:first-of-type');
    assert.equal(withoutTime(await reportAfter(page, fresh)), withoutTime(kept));
    await page.click('#files-button');
    await page.click('#kept li button.quiet');
    await page.waitForFunction(() => document.querySelectorAll('#kept li').length === 0);
    await page.click('#files-close');
    await close();
  });
});

describe('offline and updates', () => {
  test('a reload with no server at all still shows the report', async () => {
    const own = await serve(DIST, { prefix: '/offline/' });
    const options = { 'line-length': '18', airspeed: '55' };
    const { page, close } = await open(`${own.url}?${new URLSearchParams(options)}`, { viewport: PHONE });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const online = await reportText(page);
    await own.close();
    await page.setOfflineMode(true);
    await load(page, `${own.url}?${new URLSearchParams(options)}`);
    assert.equal(withoutTime(await reportText(page)), withoutTime(online));
    assert.equal(withoutTime(online), withoutTime(cliReport(options)));
    await page.setOfflineMode(false);
    await close();
  });

  test('Chromium finds the page installable, with its manifest and icons', async () => {
    const { page, close } = await open(server.url, { incognito: false });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const { icons, display, start_url: start } = JSON.parse(manifest.data);
    assert.equal(display, 'standalone');
    assert.equal(start, './');
    for (const icon of icons) {
      const type = await page.evaluate(
        (url) => fetch(url).then((response) => (response.ok ? response.headers.get('Content-Type') : response.status)),
        new URL(icon.src, manifest.url).href,
      );
      assert.equal(type, icon.type, icon.src);
    }
    await close();
  });

  test('a new build is offered, and taken only when the user says so', async () => {
    const worker = fs.readFileSync(path.join(DIST, 'sw.js'), 'utf8');
    const overrides = new Map();
    const own = await serve(DIST, { prefix: '/update/', overrides });
    const { page, close } = await open(own.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.evaluate(() => {
      window.stillTheSamePage = true;
    });
    const next = worker.replace(/const VERSION = (["'])([^"']*)\1/, 'const VERSION = "$2-next"');
    assert.notEqual(next, worker);
    overrides.set('sw.js', next);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForSelector('.message[data-id="update"]');
    assert.equal(await page.evaluate(() => window.stillTheSamePage), true, 'nothing taken unasked');
    await Promise.all([
      page.waitForNavigation({ waitUntil: 'load' }),
      page.click('.message[data-id="update"] .button.primary'),
    ]);
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.evaluate(() => window.stillTheSamePage), undefined);
    const caches = await page.evaluate(() => window.caches.keys());
    assert.ok(caches.some((name) => name.endsWith('-next')) && caches.length === 1, String(caches));
    await own.close();
    await close();
  });
});

describe('security', () => {
  test('a name with markup is shown as text and runs nothing', async () => {
    const name = '<img src=x onerror="window.hostile=1"><script>window.hostile=2</script>&amp;';
    const { page, close } = await open(addressOf({ name }));
    const found = await page.evaluate(() => ({
      title: document.getElementById('case-title').textContent,
      field: document.getElementById('case-name').value,
      rows: document.querySelector('#report-page .page-line').textContent,
      images: document.querySelectorAll('main img, header img:not(#app-icon)').length,
      scripts: document.querySelectorAll('script:not([src])').length,
      hostile: window.hostile ?? null,
    }));
    assert.deepEqual(found, { title: name, field: name, rows: name, images: 0, scripts: 0, hostile: null });
    await page.click('#files-button');
    await page.click('#keep-button');
    await page.waitForSelector('#kept li');
    assert.equal(await page.$eval('#kept li .kept-name span', (s) => s.textContent), name);
    assert.equal(await page.evaluate(() => window.hostile), undefined);
    await page.click('#kept li button.quiet');
    await close();
  });

  test('the page allows no inline script, no eval and no other origin', async () => {
    const { page, close } = await open(server.url);
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.match(policy, /default-src 'self'/);
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval';/);
    assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'|https?:|\*/);
    // Script put into the page as markup would have done does not run. (Code run through the
    // browser's debugging protocol, as a test's is, is exempt from the policy, so eval itself
    // cannot be tried from here; the policy above leaves it out.)
    const ran = await page.evaluate(async () => {
      const script = document.createElement('script');
      script.textContent = 'window.inlineRan = true';
      document.head.append(script);
      const button = document.createElement('button');
      button.setAttribute('onclick', 'window.handlerRan = true');
      document.body.append(button);
      button.click();
      button.remove();
      await new Promise((resolve) => setTimeout(resolve, 100));
      return [window.inlineRan ?? false, window.handlerRan ?? false];
    });
    assert.deepEqual(ran, [false, false]);
    const refused = await close({ allowed: /Content Security Policy|^console: CSP refused/ });
    assert.deepEqual(
      refused.filter((problem) => problem.startsWith('console: CSP refused')),
      ['console: CSP refused inline (script-src-elem)', 'console: CSP refused inline (script-src-attr)'],
    );
  });
});

// The banner of notes: its sentences, whether it is in sight (inside the screen, above a
// phone's tab bar, and the topmost thing where it stands), and its colour.
function notesBanner(page) {
  return page.$eval('#notes-banner', (node) => {
    const box = node.getBoundingClientRect();
    const tabs = document.querySelector('.tabs').getBoundingClientRect();
    const bottom = getComputedStyle(document.querySelector('.tabs')).position === 'fixed' ? tabs.top : innerHeight;
    const onTop = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return {
      notes: [...node.querySelectorAll('p')].map((p) => p.textContent),
      inView: !node.hidden && box.top >= 0 && box.bottom <= bottom && node.contains(onTop),
      colour: getComputedStyle(node).color,
    };
  });
}

describe('on a phone', () => {
  test('at 360 × 640 with touch nothing scrolls sideways, and the buttons fit a thumb', async () => {
    const long = 'A case name that runs on and on without a break: ' + 'Wxyz'.repeat(30);
    const { page, close } = await open(addressOf({ units: 'us', name: long, windspeed: '7' }), {
      viewport: PHONE,
    });
    for (const tab of ['case', 'report', 'chart', 'solve', 'timer']) {
      await page.tap(`#tab-${tab}`).catch((error) => assert.fail(`${tab}: ${error}`));
      await new Promise((resolve) => setTimeout(resolve, 200));
      const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.body.scrollWidth]);
      assert.ok(widths.every((w) => w <= 360), `${tab}: ${widths}`);
      const small = await page.evaluate(() =>
        [...document.querySelectorAll('.view:not([hidden]) button, .view:not([hidden]) input[type=text], .view:not([hidden]) select, [role=tab]')]
          .filter((e) => e.offsetParent !== null)
          .map((e) => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
          .filter(([, r]) => r.height < 48 || r.width < 48)
          .map(([id, r]) => `${id} ${r.width}×${r.height}`),
      );
      assert.deepEqual(small, [], tab);
    }
    await page.tap('#tab-report');
    await page.tap('#report-as-text');
    const pre = await page.evaluate(() => [document.documentElement.scrollWidth, document.getElementById('report-text').scrollWidth]);
    assert.ok(pre.every((w) => w <= 360), `the text report: ${pre}`);
    await close();
  });

  test('a windspeed of 53 m/s shows the no-headway note in view, on every view and at every scroll', async () => {
    const [note] = JSON.parse(runCli(['report', '--format', 'json', '--windspeed', '53']).stdout).warnings;
    const sentence = `${note[0].toUpperCase()}${note.slice(1)}.`;
    assert.match(sentence, /^The windspeed reaches the airspeed: the aircraft makes no headway upwind/);
    const { page, close } = await open(server.url, { viewport: PHONE });
    assert.deepEqual((await notesBanner(page)).notes, [], 'the new case has no note');
    await typeInto(page, '#input-windspeed', '53');
    await page.waitForFunction(() => !document.getElementById('notes-banner').hidden);
    for (const [where, move] of [
      ['the sheet, scrolled to its field', async () => {}],
      ['the foot of the sheet', () => page.evaluate(() => window.scrollTo(0, document.body.scrollHeight))],
      ['the report', () => page.tap('#tab-report')],
      ['the foot of the report', () => page.evaluate(() => window.scrollTo(0, document.body.scrollHeight))],
      ['the chart', () => page.tap('#tab-chart')],
    ]) {
      await move();
      await new Promise((resolve) => setTimeout(resolve, 150));
      const shown = await notesBanner(page);
      assert.deepEqual(shown.notes, [sentence], where);
      assert.ok(shown.inView, where);
      assert.equal(shown.colour, 'rgb(179, 38, 30)', where);
    }
    // The phone's summary no longer counts them.
    assert.doesNotMatch(await page.$eval('#case-summary', (node) => node.textContent), /warning/);
    await page.tap('#tab-case');
    await typeInto(page, '#input-windspeed', '0');
    await page.waitForFunction(() => document.getElementById('notes-banner').hidden);
    await close();

    // A wide screen, at the foot of its page.
    const wide = await open(addressOf({ windspeed: '53' }));
    await wide.page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await new Promise((resolve) => setTimeout(resolve, 150));
    const shown = await notesBanner(wide.page);
    assert.deepEqual(shown.notes, [sentence]);
    assert.ok(shown.inView);
    await wide.close();
  });

  test('the stopwatch times laps and tells what they mean', async () => {
    const { page, close } = await open(server.url, { viewport: PHONE });
    await page.tap('#tab-timer');
    await page.tap('#timer-lap');
    for (let lap = 0; lap < 3; ++lap) {
      await new Promise((resolve) => setTimeout(resolve, 150));
      await page.tap('#timer-lap');
    }
    await page.tap('#timer-stop');
    const shown = await page.evaluate(() => ({
      laps: document.querySelectorAll('#timer-laps li').length,
      mean: document.querySelector('.timer-mean strong')?.textContent,
      said: document.getElementById('timer-result').textContent,
    }));
    assert.equal(shown.laps, 3);
    assert.match(shown.mean, /^0\.\d{3} s$/);
    // Laps this short are beyond any airspeed of the model: the core says so.
    assert.match(shown.said, /No airspeed from 1 to 150 m\/s gives lapTime/);
    await close();
  });

  test('the stopwatch’s laps set the airspeed with the timing, as --laps and --time do', async () => {
    const { page, close } = await open(addressOf({ windspeed: '3' }), { viewport: PHONE });
    // The page's clock, stood still and moved on by the test: laps of exactly 1.9 s.
    await page.evaluate(() => {
      window.testNow = 0;
      performance.now = () => window.testNow;
    });
    await page.tap('#tab-timer');
    await page.tap('#timer-lap');
    for (let lap = 1; lap <= 3; ++lap) {
      await page.evaluate((now) => (window.testNow = now), lap * 1900);
      await page.tap('#timer-lap');
    }
    await page.tap('#timer-stop');
    await page.waitForSelector('#timer-result button');
    const said = await page.$eval('#timer-result', (box) => box.textContent);
    assert.match(said, /Line pull\d/);
    await page.tap('#timer-result button');
    const time = String(1.9 + 1.9 + 1.9);
    const expected = cliReport({ windspeed: '3', laps: '3', time });
    await page.tap('#tab-report');
    assert.equal(withoutTime(await reportBecomes(page, expected)), withoutTime(expected));
    assert.match(await reportText(page), /Timed: 3 laps in 5\.70 s/);
    // The link holds the timing rather than the airspeed it set.
    await page.click('#share-button');
    await page.waitForFunction(() => window.location.search !== '');
    const address = await page.evaluate(() => window.location.search);
    assert.deepEqual([...new URLSearchParams(address)], [['windspeed', '3'], ['laps', '3'], ['time', time]]);
    await close();
  });
});

describe('solve and the chart', () => {
  test('solve answers as tethra-cli solve does, and its value goes into the case', async () => {
    const { page, close } = await open(server.url);
    await page.click('#tab-solve');
    await typeInto(page, '#solve-target', '1.8');
    await page.click('#solve-form button[type=submit]');
    await page.waitForSelector('.answer-lines');
    const native = runCli(['solve', '--for', 'airspeed', '--target', 'lapTime=1.8', '--color', 'never'], {
      plainLibm: true,
    }).stdout.toString();
    const [head, report] = [native.split('\n').slice(0, 2).join('\n'), native.split('\n').slice(3).join('\n')];
    assert.equal(await page.$eval('.answer-lines', (p) => p.textContent), head);
    const before = await reportText(page);
    await page.click('.solve-answer .button.primary');
    assert.equal(withoutTime(await reportAfter(page, before)), withoutTime(report));

    await typeInto(page, '#solve-target', '0.2');
    await page.click('#solve-form button[type=submit]');
    await page.waitForSelector('.solve-answer .refusal');
    assert.match(await page.$eval('.solve-answer .refusal', (p) => p.textContent), /^No airspeed from 1 to 150 m\/s/);
    await close();
  });

  test('the chart draws tension against airspeed with the safe load, and a line per diameter', async () => {
    const { page, close } = await open(server.url);
    await page.click('#tab-chart');
    await page.waitForSelector('.plot canvas');
    const legend = await page.$eval('.plot .u-legend', (l) => l.textContent);
    assert.match(legend, /Line tension/);
    assert.match(legend, /Safe load of one 0\.3 mm line: 168\.9 N/);
    await page.select('#chart-second-input', 'lineDiameter');
    await page.waitForFunction(() => document.querySelectorAll('.plot .u-legend .u-series').length === 3 + 3);
    await typeInto(page, '#chart-first-to', 'fast');
    await page.waitForSelector('#chart-refusal:not([hidden])');
    assert.match(await page.$eval('#chart-refusal', (p) => p.textContent), /needs two numbers/);
    await close();
  });
});

describe('accessibility', () => {
  // axe-core checks what a page can check of WCAG 2.1 A and AA (labels, names, contrast, the
  // order of headings, ...) and the practices that go with them. Run through the debugging
  // protocol, which the page's policy does not bind.
  const axe = fs.readFileSync(new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
  const rules = { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] };
  const problemsOf = (page, where) =>
    page.evaluate((options) => window.axe.run(document, options), rules).then(({ violations }) =>
      violations.map((v) => `${where}: ${v.id} at ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`),
    );

  for (const theme of ['light', 'dark']) {
    test(`every view passes WCAG 2.1 AA in the ${theme} theme, on a phone and a wide screen`, async () => {
      const found = [];
      for (const [width, viewport] of [['phone', PHONE], ['wide', WIDE]]) {
        const { page, close } = await open(null, { viewport });
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
        // A refused value, a warning and a message in view, with the rest.
        await load(page, addressOf({ windspeed: '5', 'line-diameter': 'thick' }));
        await page.evaluate(axe);
        for (const tab of ['case', 'report', 'chart', 'solve', 'timer']) {
          if (!(width === 'wide' && tab === 'case')) {
            await page.click(`#tab-${tab}`);
          }
          await new Promise((resolve) => setTimeout(resolve, 200));
          found.push(...(await problemsOf(page, `${width} ${tab}`)));
        }
        await page.click('#files-button');
        found.push(...(await problemsOf(page, `${width} files`)));
        await close();
      }
      assert.deepEqual(found, []);
    });
  }
});

describe('the keyboard', () => {
  test('the tabs answer to the arrow keys, and every field has its label', async () => {
    const { page, close } = await open(server.url, { viewport: PHONE });
    await page.focus('#tab-case');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-report');
    assert.equal(await page.$eval('#view-report', (v) => v.hidden), false);
    await page.keyboard.press('End');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-timer');
    const unlabelled = await page.evaluate(() =>
      [...document.querySelectorAll('input:not([type=file]), select')]
        .filter((input) => input.labels.length === 0 && !input.getAttribute('aria-label'))
        .map((input) => input.id),
    );
    assert.deepEqual(unlabelled, []);
    await close();
  });
});
