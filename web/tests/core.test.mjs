// The core's WebAssembly build under Node, through the page's own loader, against the native
// tethra-cli: the same figures to the last bit, the same report, the same case-file bytes, and
// the same answers from solve and sweep.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, describe, test } from 'node:test';

import { loadCore } from '../src/core.js';
import {
  CASES,
  NO_CIRCLE,
  WASM,
  cliArgs,
  TIME_LINE,
  cliReport,
  runCli,
  temporaryFolder,
  withoutTime,
} from './support.mjs';

const moduleErrors = [];
const core = await loadCore(fs.readFileSync(WASM), { onError: (line) => moduleErrors.push(line) });
const folder = temporaryFolder('tethra-core-test-');
after(() => {
  fs.rmSync(folder, { recursive: true, force: true });
  assert.deepEqual(moduleErrors, [], 'the module wrote to its standard error');
});

// A case given as the address gives it: the terminal's options and values.
function addressCase(options, { clock } = {}) {
  const webCase = core.newCase();
  if (clock !== undefined) {
    assert.equal(webCase.request('clock', { seconds: clock }).ok, true);
  }
  const state = webCase.request('address', { pairs: Object.entries(options) });
  return { webCase, state };
}

function nativeJson(options) {
  const run = runCli(['report', '--format', 'json', ...cliArgs(options)], { plainLibm: true });
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}

// Every figure of the case, as the terminal's JSON names them.
const figuresOf = (webCase) => webCase.request('figures').figures;

function assertSameFigures(webCase, state, native) {
  const figures = figuresOf(webCase);
  for (const section of ['inputs', 'results', 'air', 'evaluations']) {
    assert.deepEqual(figures[section], native[section], section);
  }
  assert.equal(figures.units, native.units);
  assert.equal(state.name, native.caseName);
  // The terminal adds a warning of its own for each figure that its JSON writes as null.
  const notes = native.warnings.filter((warning) => !warning.endsWith('is written as null'));
  assert.deepEqual(
    state.notes.map((note) => note.text),
    notes,
  );
}

describe('the figures and the report are those of the native build', () => {
  for (const { name, options } of CASES) {
    test(name, () => {
      const { webCase, state } = addressCase(options);
      assert.deepEqual(state.refused, []);
      assertSameFigures(webCase, state, nativeJson(options));
      assert.equal(withoutTime(state.report.text), withoutTime(cliReport(options)));
      webCase.free();
    });
  }

  test('a case without a flight circle says why, as the terminal does, and computes the rest', () => {
    const { webCase, state } = addressCase(NO_CIRCLE.options);
    const report = runCli(['report', ...cliArgs(NO_CIRCLE.options)]);
    assert.equal(report.status, 4);
    assert.equal(report.stderr.trim(), `tethra-cli: the case cannot be computed: ${state.problem}`);
    assert.equal(state.circle.drawable, false);
    assert.match(state.report.text, /no flight circle exists/i);
    // The terminal's sweep gives the inputs as the model used them at the case's own airspeed,
    // and none of the figures that mean nothing without a circle.
    const sweep = runCli(
      ['sweep', '--format', 'json', '--vary', 'airspeed=53:54:2', ...cliArgs(NO_CIRCLE.options)],
      { plainLibm: true },
    );
    const table = JSON.parse(sweep.stdout);
    const row = Object.fromEntries(table.columns.map((column, i) => [column, table.rows[0][i]]));
    const used = Object.keys(row).filter((field) => row[field] !== null && field !== 'inputs.airspeed');
    assert.ok(used.includes('handleRadius') && used.includes('lineLength'), String(used));
    const { results } = figuresOf(webCase);
    for (const field of used) {
      assert.equal(results[field], row[field], field);
    }
    assert.equal(row.lapTime, null);
    webCase.free();
  });
});

describe('case files', () => {
  const time = '2026-05-04 03:02:01';
  const seconds = Date.UTC(2026, 4, 4, 3, 2, 1) / 1000;
  const named = [
    ...CASES.filter(({ name }) => /new case|US units with a name|humid|rated strength|laps timed|event class/.test(name)),
    { name: 'a name that Windows-1252 cannot hold', options: { name: 'Höhe ✈ 2026', weight: '1.2' } },
  ];
  for (const { name, options } of named) {
    test(`${name}: the bytes of tethra-cli save, and back`, () => {
      const file = path.join(folder, 'native.tqx');
      fs.rmSync(file, { force: true });
      const run = runCli(['save', file, ...cliArgs(options)], { faketime: time });
      assert.equal(run.status, 0, run.stderr);
      const native = fs.readFileSync(file);

      const { webCase } = addressCase(options, { clock: seconds });
      const saved = webCase.save();
      assert.equal(saved.ok, true);
      assert.deepEqual(Buffer.from(saved.bytes), native);

      // The terminal's file opened in the page's core is saved again byte for byte.
      const other = core.newCase();
      other.request('clock', { seconds });
      assert.equal(other.open(native, 'native.tqx').ok, true);
      assert.deepEqual(Buffer.from(other.save().bytes), native);
      webCase.free();
      other.free();
    });
  }

  test('a damaged file gets the reader’s message and leaves the case as it was', () => {
    const { webCase, state } = addressCase({ airspeed: '44' });
    const good = webCase.save().bytes;
    for (const bytes of [new Uint8Array(), new Uint8Array([7, 0, 0]), good.slice(0, good.length - 3)]) {
      const opened = webCase.open(bytes, 'broken <b>.tqx');
      assert.equal(opened.ok, false);
      assert.match(opened.message, /^cannot open 'broken <b>\.tqx': /);
      assert.equal(webCase.state().report.text, state.report.text);
    }
    // A file larger than any case file is refused before the page reads a byte of it, in the
    // words of the desktop's open.
    const large = webCase.open(new Uint8Array(), 'huge.tqx', 17 * 1024 * 1024);
    assert.deepEqual(
      [large.ok, large.message],
      [false, "cannot open 'huge.tqx': it is larger than 16 MiB (17825792 bytes)"],
    );
    webCase.free();
  });
});

describe('the sheet and the address', () => {
  test('typed texts are checked as the input sheet checks them', () => {
    const rows = [
      { key: 'lineLength', text: ' 12.5 ', message: null },
      { key: 'lineLength', text: '.5', message: null },
      { key: 'lineLength', text: '1,5', message: 'Please enter a number.' },
      { key: 'lineLength', text: '', message: 'Please enter a number.' },
      { key: 'lineLength', text: '1e400', message: 'Please enter a number.' },
      { key: 'lineLength', text: '300.5', message: 'Please enter a number between 0.5 and 300.' },
      { key: 'lines', text: '2.5', message: 'Please enter a positive integer.' },
      { key: 'lines', text: '-1', message: 'Please enter a positive integer.' },
      { key: 'lines', text: '6', message: 'Please enter an integer between 1 and 5.' },
      { key: 'temperature', text: '-400', message: null },
      // An optional input left empty is not given; a given one is checked as any other.
      { key: 'lineStrength', text: '250', message: null },
      { key: 'lineStrength', text: ' ', message: null },
      { key: 'lineStrength', text: '0', message: 'Please enter a number between 0.1 and 50000.' },
      { key: 'elevation', text: '90', message: null },
      { key: 'elevation', text: '', message: 'Please enter a number.' },
      { key: 'elevation', text: '90.5', message: 'Please enter a number between 0 and 90.' },
    ];
    const webCase = core.newCase();
    for (const { key, text, message } of rows) {
      const before = webCase.state();
      const reply = webCase.request('type', { key, text });
      if (message === null) {
        assert.equal(reply.ok, true, `${key} "${text}"`);
      } else {
        assert.deepEqual([reply.ok, reply.message], [false, message], `${key} "${text}"`);
        assert.equal(webCase.state().report.text, before.report.text);
      }
    }
    webCase.free();
  });

  test('a bad value in the address gives its message and leaves its input as the new case’s', () => {
    const fresh = core.newCase().state();
    const { state } = addressCase({
      units: 'metric', 'line-diameter': 'abc', lines: '2.5', 'line-length': '400', weight: '0.5',
      colour: 'red',
    });
    assert.deepEqual(
      state.refused.map(({ option, message }) => [option, message]),
      [
        ['units', 'units=metric is not a unit system: use units=si or units=us'],
        ['lines', 'Please enter a positive integer.'],
        ['line-length', 'Please enter a number between 0.5 and 300.'],
        ['line-diameter', 'Please enter a number.'],
      ],
    );
    assert.equal(state.units, 'si');
    for (const key of ['lines', 'lineLength', 'lineDiameter']) {
      assert.equal(state.fields[key], fresh.fields[key], key);
    }
    assert.equal(state.fields.weight, '0.5');
  });

  test('laps and their time in the address are taken as the terminal takes them', () => {
    const rows = [
      { options: { laps: '10' }, message: /^laps=10 needs time=SECONDS: give the number of laps timed and their time/ },
      { options: { time: '19.11' }, message: /^time=19\.11 needs laps=N: / },
      {
        options: { laps: '10', time: '19.11', airspeed: '50' },
        message: /^laps and time set the airspeed, so airspeed=50 cannot be given with them/,
      },
      { options: { laps: '2.5', time: '19.11' }, message: /^Please enter a positive integer\.$/ },
    ];
    const fresh = core.newCase().state();
    for (const { options, message } of rows) {
      const { state } = addressCase(options);
      assert.equal(state.refused.length, 1, JSON.stringify(options));
      assert.match(state.refused[0].message, message);
      // The timing goes unused: the block below the rule does not tell it.
      assert.doesNotMatch(state.report.text, /Timed:/);
      assert.equal(state.fields.airspeed, options.airspeed ?? fresh.fields.airspeed);
    }
    // A time that no airspeed flies gets the terminal's explanation, up to its hint.
    const { state } = addressCase({ laps: '10', time: '1' });
    const native = runCli(['report', '--laps', '10', '--time', '1']);
    assert.equal(native.status, 4);
    const why = (text) => text.split(' give no airspeed: ')[1].split(';')[0];
    assert.match(state.refused[0].message, /^laps=10 time=1 give no airspeed: /);
    assert.equal(why(state.refused[0].message), why(native.stderr.trim()));
    assert.equal(state.report.text.replace(TIME_LINE, ''), fresh.report.text.replace(TIME_LINE, ''));
  });

  test('a value given twice counts as given last, as on the command line', () => {
    const { state } = addressCase({});
    const twice = core.newCase().request('address', {
      pairs: [['airspeed', '40'], ['airspeed', '61']],
    });
    assert.equal(twice.fields.airspeed, '61');
    assert.notEqual(state.fields.airspeed, '61');
  });

  test('a shared link gives the same case again, bit for bit', () => {
    for (const { options } of [...CASES, NO_CIRCLE]) {
      const { webCase, state } = addressCase(options);
      const { pairs } = webCase.request('link');
      const other = core.newCase();
      const again = other.request('address', { pairs });
      assert.deepEqual(again.refused, []);
      assert.deepEqual(figuresOf(other), figuresOf(webCase));
      assert.equal(withoutTime(again.report.text), withoutTime(state.report.text));
      webCase.free();
    }
    // A new case needs no words at all.
    assert.deepEqual(core.newCase().request('link').pairs, []);
  });

  test('the event classes are the terminal’s, and a class goes into the address and out', () => {
    const listed = JSON.parse(runCli(['classes', '--format', 'json']).stdout);
    assert.deepEqual(
      core.description.classes.map(({ id, name }) => [id, name]),
      listed.classes.map(({ id, name }) => [id, name]),
    );
    const terminal = runCli(['classes']).stdout.toString();
    for (const { id, name, source, rules } of core.description.classes) {
      const block = [`${id}: ${name}`, ...rules.map(({ rule, text }) => `    ${rule}: ${text}`)];
      assert.ok(terminal.includes(`${block.join('\n')}\n    Source: ${source}\n`), id);
    }

    const webCase = core.newCase();
    assert.equal(webCase.state().eventClass, '');
    assert.equal(webCase.request('class', { id: 'f2d' }).eventClass, 'f2d');
    assert.deepEqual(webCase.request('link').pairs, [['class', 'f2d']]);
    const refused = webCase.request('class', { id: 'f2e' });
    assert.deepEqual([refused.ok, refused.message], [false, "there is no class 'f2e'"]);
    assert.equal(webCase.state().eventClass, 'f2d');
    assert.equal(webCase.request('class', { id: '' }).eventClass, '');
    webCase.free();

    const { state } = addressCase({ class: 'f2e', airspeed: '60' });
    assert.deepEqual(
      state.refused.map(({ option, message }) => [option, message]),
      [['class', 'class=f2e is not a known class: use f2a, f2b, f2c, f2d, nw-speed, nw-jet, f2d-proto, endurance or none']],
    );
    assert.equal(state.eventClass, '');
    assert.equal(state.fields.airspeed, '60');
    assert.equal(addressCase({ class: 'none' }).state.eventClass, '');
  });

  test('the unit switch converts the case as the Units dialog does', () => {
    const file = path.join(folder, 'switched.tqx');
    fs.rmSync(file, { force: true });
    assert.equal(runCli(['save', file, '--airspeed', '61.5', '--weight', '0.41']).status, 0);
    const webCase = core.newCase();
    webCase.request('type', { key: 'airspeed', text: '61.5' });
    webCase.request('type', { key: 'weight', text: '0.41' });
    const state = webCase.request('units', { units: 'us' });
    const figures = figuresOf(webCase);
    const native = JSON.parse(
      runCli(['report', file, '--units', 'us', '--format', 'json'], { plainLibm: true }).stdout,
    );
    // The switch re-expresses the case last computed; the terminal computes once more after it,
    // from the converted inputs, which can move the last bit of a result or of the air but not
    // the report.
    assert.deepEqual(figures.inputs, native.inputs);
    const report = runCli(['report', file, '--units', 'us', '--color', 'never']).stdout.toString();
    assert.equal(withoutTime(state.report.text), withoutTime(report));
    webCase.free();
  });
});

// A line as the pieces between its points without a result ([x, y] pairs): JSON has no NaN or
// infinity, so such a point is null, and a chart keeps one null for each run of them.
function pieces(xs, ys) {
  const out = [[]];
  ys.forEach((y, i) => (y === null ? out.push([]) : out.at(-1).push([xs[i], y])));
  return out.filter((piece) => piece.length > 0);
}

describe('solve, the stopwatch and the chart', () => {
  function nativeSolve(args) {
    return runCli(['solve', '--format', 'json', ...args], { plainLibm: true });
  }

  test('solve finds what tethra-cli solve finds', () => {
    const rows = [
      { input: 'airspeed', option: 'airspeed', field: 'lapTime', target: '1.8' },
      { input: 'lineDiameter', option: 'line-diameter', field: 'safeLoadPercent', target: '50' },
      { input: 'temperature', option: 'temperature', field: 'powerRequired', target: '265' },
    ];
    const webCase = core.newCase();
    for (const { input, option, field, target } of rows) {
      const reply = webCase.request('solve', { input, field, target });
      assert.equal(reply.found, true, reply.message);
      const native = runCli(['solve', '--color', 'never', '--for', option, '--target', `${field}=${target}`], {
        plainLibm: true,
      });
      assert.equal(native.status, 0, native.stderr);
      // The value found and the field there, as the terminal prints them above the report.
      assert.deepEqual(reply.lines, native.stdout.toString().split('\n').slice(0, 2));
    }
    webCase.free();
  });

  test('a solve without one answer is explained as the terminal explains it', () => {
    const rows = [
      { input: 'airspeed', option: 'airspeed', field: 'lapTime', target: '0.1' },
      { input: 'handleAngle', option: 'handle-angle', field: 'lapTime', target: '1.92' },
    ];
    const webCase = core.newCase();
    for (const { input, option, field, target } of rows) {
      const reply = webCase.request('solve', { input, field, target });
      const native = nativeSolve(['--for', option, '--target', `${field}=${target}`]);
      assert.equal(native.status, 4);
      assert.equal(reply.found, false);
      // Alike up to the hint, which names the terminal's --within or the page's range.
      const terminal = native.stderr.replace(/^tethra-cli: /, '').trim().split(';')[0];
      const page = reply.message.split(';')[0].replace(/\.$/, '');
      assert.equal(page.toLowerCase(), terminal.toLowerCase());
    }
    const refused = webCase.request('solve', { input: 'lines', field: 'lapTime', target: '2' });
    assert.equal(refused.ok, false);
    assert.match(refused.message, /whole number/);
    webCase.free();
  });

  test('the stopwatch finds the airspeed as tethra-cli --laps --time does, and sets it', () => {
    for (const windspeed of ['0', '4']) {
      const { webCase } = addressCase({ windspeed });
      const laps = [1.81, 1.79, 1.84];
      const reply = webCase.request('laps', { laps, running: 5.44 });
      assert.deepEqual(reply.laps, ['1.81 s', '1.79 s', '1.84 s']);
      assert.equal(reply.mean, '1.813 s');
      assert.equal(reply.running, '5.4 s');
      const time = String(laps.reduce((sum, lap) => sum + lap, 0));
      const timed = { windspeed, laps: '3', time };
      const native = nativeJson(timed);
      assert.equal(reply.airspeed, native.inputs.airspeed);
      assert.deepEqual(
        reply.figures.map(({ name }) => name),
        ['Airspeed', 'Line tension', 'Tension in percent of the safe load', 'Line pull'],
      );
      assert.match(reply.figures[1].value, / N$/);
      assert.match(reply.figures[3].value, / g$/);

      // Used in the case, the timing goes with the airspeed, as the terminal's options give it.
      const state = webCase.request('timed', reply.timing);
      assert.equal(state.ok, true, state.message);
      assertSameFigures(webCase, state, native);
      assert.equal(withoutTime(state.report.text), withoutTime(cliReport(timed)));
      assert.match(state.report.text, /Timed: 3 laps in 5\.44 s/);
      // Another airspeed typed in: the timing no longer says how it was found.
      const typed = webCase.request('type', { key: 'airspeed', text: '50' });
      assert.doesNotMatch(typed.report.text, /Timed:/);
      webCase.free();
    }
    const webCase = core.newCase();
    // A lap no airspeed can fly.
    assert.match(webCase.request('laps', { laps: [0.05] }).message, /^No airspeed from 1 to 150/);
    for (const [timing, message] of [
      [{ laps: 3, time: 0.15 }, /^No airspeed from 1 to 150/],
      [{ laps: 0, time: 5 }, /^Number of timed laps: Please enter an integer between 1 and 10000\.$/],
      [{ laps: 3 }, /^Time of the timed laps: Please enter a number\.$/],
    ]) {
      const refused = webCase.request('timed', timing);
      assert.equal(refused.ok, false);
      assert.match(refused.message, message);
    }
    assert.doesNotMatch(webCase.state().report.text, /Timed:/);
    webCase.free();
  });

  test('a sweep gives the terminal sweep’s points, a point without a result as a gap', () => {
    const webCase = core.newCase();
    const rows = [
      { vary: 'windspeed=-53:53:9', input: 'windspeed', from: '-53', to: '53', count: '9' },
      { vary: 'airspeed=30:90:7', input: 'airspeed', from: '30', to: '90', count: '7' },
      { vary: 'elevation=0:90:10', input: 'elevation', from: '0', to: '90', count: '10' },
    ];
    for (const { vary, input, from, to, count } of rows) {
      const reply = webCase.request('sweep', {
        first: { input, from, to, count },
        fields: ['lineTension', 'tipDragTangent'],
      });
      assert.equal(reply.ok, true, reply.message);
      const table = JSON.parse(
        runCli(['sweep', '--format', 'json', '--vary', vary], { plainLibm: true }).stdout,
      );
      for (const [p, field] of ['lineTension', 'tipDragTangent'].entries()) {
        const column = table.columns.indexOf(field);
        const [line] = reply.chart.plots[p].series;
        assert.deepEqual(
          pieces(line.x, line.y),
          pieces(
            table.rows.map((row) => row[0]),
            table.rows.map((row) => row[column]),
          ),
          field,
        );
      }
    }
    webCase.free();
  });

  test('a chart of more points than columns keeps each column’s extremes and its ends', () => {
    // A handle 8 m out on 5 m lines reaches a flight circle only where it lies near the radius.
    const { webCase } = addressCase({ 'handle-radius': '8', 'line-length': '5', 'handle-angle': '0' });
    const ask = {
      first: { input: 'handleAngle', from: '-180', to: '180', count: '2000' },
      fields: ['lineTension'],
    };
    const [full] = webCase.request('sweep', ask).chart.plots[0].series;
    const [thin] = webCase.request('sweep', { ...ask, columns: 100 }).chart.plots[0].series;
    assert.ok(thin.x.length < full.x.length / 4, `${thin.x.length} of ${full.x.length} points`);
    for (const extreme of [Math.min, Math.max]) {
      assert.equal(extreme(...thin.y), extreme(...full.y));
    }
    assert.deepEqual([thin.x[0], thin.x.at(-1)], [full.x[0], full.x.at(-1)]);
    webCase.free();
  });

  test('refused charts say why', () => {
    const webCase = core.newCase();
    const rows = [
      [{ first: { input: 'airspeed' }, fields: [] }, /at least one result/],
      [{ first: { input: 'lineLength', from: '0.1', to: '5' }, fields: ['lapTime'] }, /range/],
      [{ first: { input: 'airspeed', count: '1' }, fields: ['lapTime'] }, /from 2 to 2000 values/],
      [{ first: { input: 'timedTime' }, fields: ['lapTime'] }, /time of the timed laps/],
    ];
    for (const [ask, message] of rows) {
      const reply = webCase.request('sweep', ask);
      assert.equal(reply.ok, false);
      assert.match(reply.message, message);
    }
    webCase.free();
  });
});
