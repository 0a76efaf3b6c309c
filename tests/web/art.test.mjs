// Art in the files panel: pieces made into screens by the module's own import, as scntool
// makes them (the native scntool is the measure), a show's contact sheet, and a whole show
// downloaded as one zip archive, opened by Debian's unzip.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {after, before, describe, it} from 'node:test';

import {
  dropFiles,
  folderFile,
  folderNames,
  kData,
  openPage,
  press,
  saveShow,
  siteAndBrowser,
  temporaryFolder,
  waitForNote,
  waitForText,
} from './harness.mjs';

const kScntool = resolve(kData, '../../bin/scntool');
const ascii = (text) => Array.from(Buffer.from(text, 'latin1'));
const escape = (sequence) => ascii(`\x1b[${sequence}`);

// A SAUCE record behind the end-of-file byte: ANSI character art 80 columns wide, with
// iCE colours when `ice`.
function sauce(ice) {
  const record = Buffer.alloc(128);
  record.write('SAUCE00' + 'Panel test'.padEnd(35) + ' '.repeat(40) + '20270103', 'latin1');
  record[94] = 1; // character data
  record[95] = 1; // ANSI
  record.writeUInt16LE(80, 96);
  record[105] = ice ? 1 : 0;
  return [0x1a, ...record];
}

// A title bar in yellow on blue, rows of colours, a row asking for a bright background.
function colourPiece() {
  const bytes = [...escape('1;33;44m'), ...ascii(' PANEL ART '.padEnd(80)), ...escape('0m')];
  for (let row = 0; row < 8; ++row) {
    bytes.push(...escape(`${30 + row};${47 - row}m`), ...ascii(`Row ${row} \xdb\xb1\xb0\r\n`));
  }
  bytes.push(...escape('5;37;41m'), ...ascii('\xc9\xcd\xcd\xbb'), ...escape('0m'));
  return [...bytes, ...sauce(true)];
}

const tallPiece = (rows) =>
  Array.from({length: rows}, (_, row) => ascii(`Line ${row + 1} of the tall piece\r\n`)).flat();

// What the native scntool makes of `bytes` as `name` with --split, in a folder of its own:
// what it says (the text after "scntool: NAME: ") and the screens' bytes.
async function scntoolImport(name, bytes) {
  const folder = await mkdtemp(join(tmpdir(), 'quarvel-scntool-'));
  try {
    await writeFile(join(folder, name), Buffer.from(bytes));
    const run = spawnSync(kScntool, ['import', name, '--split'], {cwd: folder});
    const said = run.stderr
      .toString()
      .split('\n')
      .filter(Boolean)
      .map((line) => line.slice(`scntool: ${name}: `.length));
    const written = run.stdout.toString().split('\n').filter(Boolean);
    const screens = [];
    for (const file of written) screens.push(Array.from(await readFile(join(folder, file))));
    return {said, screens};
  } finally {
    await rm(folder, {recursive: true, force: true});
  }
}

function unzip(...args) {
  const run = spawnSync('unzip', args);
  assert.equal(run.status, 0, run.stderr.toString());
  return run.stdout;
}

describe('art in the files panel', () => {
  const suite = siteAndBrowser();

  async function openEditor(show) {
    const page = await openPage(
      await suite.browser.newContext(),
      suite.site.url,
      `?program=viewreel&show=${show}`,
    );
    await waitForText(page, ` ${show}.SHW `);
    return page;
  }

  it('makes an ANSI piece a screen that the editor previews, as scntool makes it', async () => {
    const page = await openEditor('SAMPLE');
    const piece = colourPiece();
    await dropFiles(page, [{name: 'panel-art.ans', bytes: piece}]);
    await waitForNote(page, /^PANELART\.SCN made from panel-art\.ans\./);
    const made = await folderFile(page, 'PANELART.SCN');
    const native = await scntoolImport('panel-art.ans', piece);
    assert.deepEqual([made], native.screens);
    assert.ok(native.said.length > 0, 'scntool says something of a piece in iCE colours');
    assert.equal(
      await page.textContent('#file-note'),
      [
        'PANELART.SCN made from panel-art.ans.',
        ...native.said.map((said) => `panel-art.ans: ${said}.`),
      ].join(' '),
    );

    // The first entry of the sample show takes the screen; its preview shows it.
    await press(page, 'Enter');
    await page.keyboard.type('panelart');
    await press(page, 'Enter');
    await waitForText(page, 'PANELART');
    await press(page, 'ArrowLeft', 'Enter');
    await waitForText(page, ' PANEL ART ');
    const cells = await page.evaluate(() => Array.from(window.quarvel.screen.cells));
    assert.deepEqual(cells, made.slice(7));
    assert.equal(cells[1], 0x1e, 'the title is yellow on blue');
    // A full row of 80 moves on by itself: "Row 0" is on row 2, in black on light grey.
    assert.deepEqual([cells[160], cells[161]], ['R'.charCodeAt(0), 0x70]);
    await press(page, 'x');
    await waitForText(page, ' SAMPLE.SHW ');
    // The end of the run names the editor's save alone, not the screen the panel made.
    await saveShow(page);
    await page.waitForSelector('#start-again', {state: 'visible'});
    assert.equal(await page.textContent('#ending'), 'SAMPLE.shw saved');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  it('makes NAME01.SCN, NAME02.SCN ... of a piece taller than a screen', async () => {
    const page = await openEditor('TALLSHOW');
    const piece = tallPiece(40);
    await dropFiles(page, [{name: 'Tall Story.TXT', bytes: piece}]);
    await waitForNote(page, /^TALLST01\.SCN, TALLST02\.SCN made from Tall Story\.TXT\.$/);
    const native = await scntoolImport('tall.txt', piece);
    assert.deepEqual(
      [await folderFile(page, 'TALLST01.SCN'), await folderFile(page, 'TALLST02.SCN')],
      native.screens,
    );
    await page.context().close();
  });

  it("refuses what scntool refuses, in scntool's words, and adds nothing", async () => {
    const page = await openEditor('REFUSALS');
    const names = await folderNames(page);
    const cases = [
      ['logo.adf', [1, ...new Array(4288).fill(0)]],
      ['binary.txt', [0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2]],
      ['!!!.ans', ascii('Hello\r\n')],
    ];
    for (const [name, bytes] of cases) {
      await dropFiles(page, [{name, bytes}]);
      const native = await scntoolImport(name, bytes);
      const reason = name === '!!!.ans' ? /^its name has no letters or digits/ : /./;
      assert.match(native.said.at(-1), reason);
      const said = `${name}: ${native.said.at(-1).replace(/ \(-o names the screen file\)$/, '')}.`;
      await waitForNote(page, new RegExp('^' + said.replace(/[.*+?^${}()|[\]\\]/g, '\\$&') + '$'));
    }
    assert.deepEqual(await folderNames(page), names);
    await page.context().close();
  });

  it('takes only the first of the files in one drop that give the same name', async () => {
    const page = await openEditor('TWICE');
    await dropFiles(page, [
      {name: 'twice.ans', bytes: ascii('First\r\n')},
      {name: 'TWICE.txt', bytes: ascii('Second\r\n')},
      {name: 'twice.scn', bytes: Array.from(await readFile(join(kData, 'samples/KEYS.SCN')))},
    ]);
    await waitForNote(
      page,
      new RegExp(
        '^TWICE\\.txt: not added: twice\\.ans in the same drop gives TWICE\\.SCN\\. ' +
          'twice\\.scn: not added: twice\\.ans in the same drop gives TWICE\\.SCN\\. ' +
          'TWICE\\.SCN made from twice\\.ans\\.$',
      ),
    );
    const made = await folderFile(page, 'TWICE.SCN');
    assert.equal(Buffer.from(made.slice(7, 17)).toString('latin1'), 'F\x07i\x07r\x07s\x07t\x07');
    await page.context().close();
  });

  it('asks before a made screen replaces one of the same name', async () => {
    const page = await openEditor('REPLACE');
    const before = await folderFile(page, 'WELCOME.SCN');
    const questions = [];
    page.on('dialog', (dialog) => {
      questions.push(dialog.message());
      if (questions.length === 1) dialog.dismiss();
      else dialog.accept();
    });
    const piece = ascii('A new welcome\r\n');
    await dropFiles(page, [{name: 'welcome.asc', bytes: piece}]);
    await waitForNote(page, /^Nothing added\.$/);
    assert.deepEqual(await folderFile(page, 'WELCOME.SCN'), before);
    await dropFiles(page, [{name: 'welcome.asc', bytes: piece}]);
    await waitForNote(page, /^WELCOME\.SCN made from welcome\.asc\.$/);
    assert.deepEqual(questions, [
      'Replace WELCOME.SCN with the screen made from welcome.asc?',
      'Replace WELCOME.SCN with the screen made from welcome.asc?',
    ]);
    assert.notDeepEqual(await folderFile(page, 'WELCOME.SCN'), before);
    await page.context().close();
  });
});

describe('a whole show in the files panel', () => {
  const suite = siteAndBrowser();
  let scratch;
  before(async () => {
    scratch = await temporaryFolder();
  });
  after(() => scratch?.remove());

  // A show of these screen names, each with letter A, number 1 and colour 2.
  const showOf = (...names) =>
    ascii(
      names.map((name) => name.padEnd(26) + 'A1 2').join('') +
        String.fromCharCode(127 + names.length) +
        '0\r\n',
    );

  async function openMenuWith(files) {
    const page = await openPage(await suite.browser.newContext(), suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    await dropFiles(page, files);
    await waitForNote(page, /added\.$/);
    return page;
  }

  it('downloads the show and every screen it names as one zip archive, byte for byte', async () => {
    const welcome = Array.from(await readFile(join(kData, 'samples/WELCOME.SCN')));
    const page = await openMenuWith([
      {name: 'TRIP.shw', bytes: showOf('WELCOME', 'lower', 'NOPE', 'welcome', 'KEYS', 'nope')},
      {name: 'lower.scn', bytes: welcome},
    ]);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('button[aria-label="Download TRIP.shw and its screens as TRIP.zip"]'),
    ]);
    assert.equal(download.suggestedFilename(), 'TRIP.zip');
    await waitForNote(page, /^TRIP\.zip downloaded, without .*: NOPE\.SCN \(listed inside\)\.$/);
    const archive = join(scratch.path, 'TRIP.zip');
    await download.saveAs(archive);

    assert.match(unzip('-tq', archive).toString(), /^No errors detected/);
    const names = ['TRIP.shw', 'WELCOME.SCN', 'lower.scn', 'KEYS.SCN', 'MISSING.TXT'];
    assert.deepEqual(unzip('-Z1', archive).toString().split('\n').filter(Boolean), names);
    for (const name of names.slice(0, -1)) {
      assert.deepEqual(Array.from(unzip('-p', archive, name)), await folderFile(page, name), name);
    }
    assert.equal(unzip('-p', archive, 'MISSING.TXT').toString('latin1'), 'NOPE.SCN\r\n');
    await page.context().close();
  });

  it('keeps a tall sheet within a phone held sideways, scrolled, and closes it by touch', async () => {
    const viewport = {width: 844, height: 390};
    const context = await suite.browser.newContext({viewport, isMobile: true, hasTouch: true});
    const page = await openPage(context, suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    const names = Array.from({length: 12}, (_, entry) => (entry % 2 ? 'KEYS' : 'WELCOME'));
    await dropFiles(page, [{name: 'BIG.shw', bytes: showOf(...names)}]);
    await waitForNote(page, /^BIG\.shw added\.$/);
    await page.tap('button[aria-label="Contact sheet of BIG.shw"]');
    await page.waitForSelector('#sheet[open]');
    const dialog = await page.locator('#sheet').boundingBox();
    assert.ok(dialog.y >= 0 && dialog.y + dialog.height <= viewport.height, JSON.stringify(dialog));
    assert.ok(dialog.x >= 0 && dialog.x + dialog.width <= viewport.width, JSON.stringify(dialog));
    await page.locator('#close-sheet').scrollIntoViewIfNeeded();
    await page.tap('#close-sheet');
    await page.waitForSelector('#sheet', {state: 'hidden'});
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  it("shows the show's contact sheet, scntool's picture, by keyboard alone", async () => {
    const page = await openMenuWith([{name: 'SHEET.shw', bytes: showOf('WELCOME', 'GONE')}]);
    const opener = page.locator('button[aria-label="Contact sheet of SHEET.shw"]');
    await opener.focus();
    await press(page, 'Enter');
    await page.waitForSelector('#sheet[open]');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'sheet-picture');
    const name = 'Contact sheet of SHEET.shw: entry 1 WELCOME A 1 2; entry 2 GONE A 1 2: not found';
    assert.equal(await page.getByRole('dialog', {name: 'Contact sheet of SHEET.shw'}).count(), 1);
    assert.equal(await page.getByRole('img', {name, exact: true}).count(), 1);

    // scntool's sheet of the same files, decoded by the browser, pixel for pixel.
    for (const name of ['SHEET.shw', 'WELCOME.SCN']) {
      await writeFile(join(scratch.path, name), Buffer.from(await folderFile(page, name)));
    }
    const run = spawnSync(kScntool, ['sheet', 'SHEET.shw', '-o', 'sheet.png'], {cwd: scratch.path});
    assert.match(run.stderr.toString(), /entry 2 \(GONE\.SCN\): not found/);
    const png = (await readFile(join(scratch.path, 'sheet.png'))).toString('base64');
    const difference = await page.evaluate(async (encoded) => {
      const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = document.getElementById('sheet-picture');
      if (picture.width !== canvas.width || picture.height !== canvas.height) {
        return `${picture.width} x ${picture.height} against ${canvas.width} x ${canvas.height}`;
      }
      const drawn = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
      drawn.drawImage(picture, 0, 0);
      const expected = drawn.getImageData(0, 0, picture.width, picture.height).data;
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const at = expected.findIndex((value, index) => value !== shown[index]);
      return at < 0 ? null : `byte ${at}: ${shown[at]} against ${expected[at]}`;
    }, png);
    assert.equal(difference, null);

    await press(page, 'Escape');
    await page.waitForSelector('#sheet', {state: 'hidden'});
    assert.equal(
      await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
      'Contact sheet of SHEET.shw',
    );
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
