// The README's pictures of the page: three phone screens side by side (the sheet, the report's
// flight circle, the stopwatch) at 360 x 640, and the wide layout at 1280 x 800.
//   node web/scripts/screenshots.mjs [PHONE.png] [WIDE.png]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { PHONE, WIDE, launchBrowser } from '../tests/browser.mjs';
import { DIST } from '../tests/support.mjs';
import { serve } from './serve.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const [phoneFile = path.join(root, 'docs/web-phone.png'), wideFile = path.join(root, 'docs/web-wide.png')] =
  process.argv.slice(2);
// A team racer on a warm, breezy day at the field.
const CASE = { name: 'Team race, club field', windspeed: '3', temperature: '24', humidity: '55' };
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = await serve(DIST, { prefix: '/tethra/' });
const chromium = await launchBrowser();
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tethra-shots-'));
try {
  const open = async (viewport) => {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
    await page.goto(`${server.url}?${new URLSearchParams(CASE)}`, { waitUntil: 'load' });
    await page.waitForSelector('body[data-ready="true"]');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.evaluate(() => document.querySelectorAll('.message').forEach((message) => message.remove()));
    return { page, context };
  };

  const { page, context } = await open(PHONE);
  const screens = [];
  const shoot = async (name) => {
    const file = path.join(folder, `${name}.png`);
    await page.screenshot({ path: file });
    screens.push(file);
  };
  await shoot('sheet');
  await page.tap('#tab-report');
  // The page's scroll padding keeps it clear of the bars above, the notes' banner among them.
  await page.$eval('#circle', (figure) => figure.scrollIntoView({ block: 'start' }));
  await pause(300);
  await shoot('circle');
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.tap('#tab-timer');
  await page.tap('#timer-lap');
  for (const lap of [1.93, 1.9, 1.95]) {
    await pause(lap * 1000);
    await page.tap('#timer-lap');
  }
  await page.tap('#timer-stop');
  await pause(200);
  await shoot('timer');
  await context.close();
  execFileSync('convert', [...screens, '-bordercolor', '#9aa394', '-border', '1', '+append', phoneFile]);

  const wide = await open(WIDE);
  await pause(300);
  await wide.page.screenshot({ path: wideFile });
  await wide.context.close();
  console.log(`wrote ${path.relative(root, phoneFile)} and ${path.relative(root, wideFile)}`);
} finally {
  await chromium.close();
  await server.close();
  fs.rmSync(folder, { recursive: true, force: true });
}
