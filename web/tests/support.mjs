// What the web tests share: the programs they compare with, and the table of cases that the
// core's WebAssembly build and the page are both held to, each given as the terminal's options.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));

export const CLI = process.env.TETHRA_CLI ?? path.join(root, 'build/cli/tethra-cli');
export const WASM = process.env.TETHRA_WASM ?? path.join(root, 'build-wasm/web/tethra.wasm');
export const DIST = process.env.TETHRA_DIST ?? path.join(root, 'web/dist');

// The cases, by the terminal's option names (without the dashes) and their values: the same
// words go into the page's address.
export const CASES = [
  { name: 'the new case', options: {} },
  {
    name: 'one line in warm humid air with a wind',
    options: { lines: '1', 'line-diameter': '0.38', windspeed: '4', temperature: '28', humidity: '70' },
  },
  {
    name: 'US units with a name',
    options: { units: 'us', 'line-length': '60', weight: '0.9', airspeed: '180', name: 'F2B 2026' },
  },
  {
    name: 'US units with a lead, thin air and the other side’s tension',
    options: {
      units: 'us', 'handle-angle': '-20', 'handle-radius': '0.5', pressure: '29.5',
      temperature: '95', windspeed: '10',
    },
  },
  {
    name: 'inputs the line model clamps',
    options: { 'line-length': '300', airspeed: '200', temperature: '150' },
  },
  { name: 'a line too thick for the safe-load fit', options: { 'line-diameter': '2' } },
  { name: 'a cover longer than the line', options: { 'line-length': '2', 'cover-length': '3' } },
  { name: 'a wind that leaves no headway', options: { windspeed: '53' } },
  { name: 'a name with markup', options: { name: '<img src=x onerror="window.hostile=1">&amp;' } },
  {
    name: 'checked against an event class, in US units',
    options: { units: 'us', class: 'nw-speed', lines: '1', 'line-diameter': '26', 'line-length': '70' },
  },
  // At the field: the block below the rule, and the airspeed that a timing sets.
  { name: 'a rated strength, flown above the handle', options: { 'line-strength': '250', elevation: '30' } },
  { name: 'US units, a rated strength at 45 degrees', options: { units: 'us', 'line-strength': '60', elevation: '45' } },
  { name: 'ten laps timed in a wind', options: { laps: '10', time: '19.11', windspeed: '3' } },
  { name: 'overhead with slack lines', options: { elevation: '90', airspeed: '10' } },
];

// A case that has no flight circle: the terminal refuses its report.
export const NO_CIRCLE = { name: 'no flight circle', options: { 'handle-radius': '12', 'line-length': '0.5' } };

export function cliArgs(options) {
  return Object.entries(options).flatMap(([option, value]) => [`--${option}`, value]);
}

// On a processor with FMA, glibc's log and exp take variants that use it, which can differ from
// the plain ones in the last bit; the WebAssembly build has no FMA, and its C library's log and
// exp agree bit for bit with glibc's plain ones. A comparison of every bit of the figures runs
// the native build on those (`plainLibm`); the printed report and files need no such help.
const PLAIN_LIBM = { GLIBC_TUNABLES: 'glibc.cpu.hwcaps=-AVX2,-FMA' };

// Runs tethra-cli in UTC, so that its time line reads as the page's does.
export function runCli(args, { faketime, plainLibm = false } = {}) {
  const command = faketime ? 'faketime' : CLI;
  const words = faketime ? ['-f', faketime, CLI, ...args] : args;
  const run = spawnSync(command, words, {
    env: {
      ...process.env,
      TZ: 'UTC',
      LC_ALL: 'C',
      NO_COLOR: '1',
      ...(plainLibm ? PLAIN_LIBM : {}),
    },
    maxBuffer: 64 * 1024 * 1024,
  });
  return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString() };
}

export function cliReport(options) {
  const run = runCli(['report', '--color', 'never', ...cliArgs(options)]);
  if (run.status !== 0) {
    throw new Error(`tethra-cli report ended with ${run.status}: ${run.stderr}`);
  }
  return run.stdout.toString();
}

// The report with its time line blanked: the time of the computation differs between runs.
export const TIME_LINE = /^ +\w{3} +\d{2} +\w{3} +\d{2}:\d{2} +[AP]M +\S+$/m;

export function withoutTime(text) {
  return text.replace(TIME_LINE, '<time>');
}

export function temporaryFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}
