// The programs' screens in the page: text from the emulated video memory, and the canvas's
// pixels against the palette and Debian's Unifont glyphs.
import assert from 'node:assert/strict';
import {readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {before, describe, it} from 'node:test';

import {
  canvasPixels,
  firstFrame,
  kSite,
  openPage,
  press,
  screenRows,
  siteAndBrowser,
  waitForText,
} from './harness.mjs';

const kPalette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa, 0x555555,
  0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

// A character's 16 rows of 8 pixels, straight from the font file the build read.
function unifontGlyph(character) {
  const code = character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
  const line = readFileSync('/usr/share/unifont/unifont.hex', 'latin1')
    .split('\n')
    .find((entry) => entry.startsWith(code + ':'));
  const digits = line.slice(5).trim();
  return Array.from({length: 16}, (_, row) => parseInt(digits.slice(row * 2, row * 2 + 2), 16));
}

// Every pixel of the cell: the glyph in `foreground` on `background`, `width` pixels to a
// glyph pixel (2 in 40 columns).
function assertCellShows(pixels, row, column, width, glyph, foreground, background) {
  const left = (column - 1) * 8 * width;
  const top = (row - 1) * 16;
  for (let y = 0; y < 16; ++y) {
    for (let x = 0; x < 8 * width; ++x) {
      const lit = (glyph[y] & (0x80 >> Math.floor(x / width))) !== 0;
      const pixel = pixels[(top + y) * 640 + left + x];
      assert.equal(
        pixel,
        lit ? foreground : background,
        `cell ${row},${column} pixel ${x},${y}: ${pixel.toString(16)}`,
      );
    }
  }
}

describe('screens', () => {
  const suite = siteAndBrowser();
  let context;
  before(async () => {
    context = await suite.browser.newContext();
  });

  it('opens on the menu, drawn in the PC palette with Unifont glyphs doubled across', async () => {
    const page = await openPage(context, suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    const rows = await screenRows(page);
    assert.equal(rows.length, 25);
    assert.equal(rows[1].trim(), 'Quarvel');
    assert.equal(rows[5].trim(), 'Choose a program');
    assert.match(rows[8], /^ {5}1 {3}viewreel {2}show editor/);
    const pixels = await canvasPixels(page);
    assert.ok(
      pixels.every((pixel) => kPalette.includes(pixel)),
      'a pixel outside the palette',
    );
    // "Quarvel" in white on the brown band; the message band's black on cyan.
    assertCellShows(pixels, 2, 17, 2, unifontGlyph('Q'), 0xffffff, 0xaa5500);
    assertCellShows(pixels, 21, 11, 2, unifontGlyph('P'), 0x000000, 0x00aaaa);
    assertCellShows(pixels, 9, 6, 2, unifontGlyph('1'), 0xffff55, 0x000000);
    assert.deepEqual(page.errors, []);
    await page.close(); // one tab at a time holds the folder
  });

  const firstScreens = [
    {query: '?program=viewreel', text: 'automatically be added).'},
    {query: '?program=viewreel&show=SAMPLE', text: ' SAMPLE.SHW '},
    {query: '?program=tunequiz', text: 'Platterama'},
    {query: '?program=letmix2', text: 'QUARVEL PRESENTS:'},
  ];
  for (const {query, text} of firstScreens) {
    it(`${query} opens on its first screen`, async () => {
      const page = await openPage(context, suite.site.url, query);
      await waitForText(page, text);
      await page.close();
    });
  }

  it('shows an 80-column screen eight pixels to a cell, enlarged by whole numbers', async () => {
    const large = await suite.browser.newContext({viewport: {width: 1920, height: 1200}});
    const page = await openPage(large, suite.site.url, '?program=viewreel&show=SAMPLE');
    await waitForText(page, ' SAMPLE.SHW ');
    const rows = await screenRows(page);
    assert.equal(rows[0].length, 80);
    const row = rows.findIndex((text) => text.includes(' SAMPLE.SHW ')) + 1;
    const column = rows[row - 1].indexOf('SAMPLE.SHW') + 1;
    const pixels = await canvasPixels(page);
    const background = pixels[(row - 1) * 16 * 640 + (column - 1) * 8];
    const cell = (column - 1) * 8;
    const foreground = pixels
      .slice((row - 1) * 16 * 640 + cell, row * 16 * 640)
      .find((pixel) => pixel !== background);
    assertCellShows(pixels, row, column, 1, unifontGlyph('S'), foreground, background);
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return {width: canvas.width, box: canvas.getBoundingClientRect()};
    });
    // Twice across and down (1280 x 800), then smoothly to 4:3 at the room's full height.
    assert.equal(shown.width, 1280);
    assert.ok(Math.abs(shown.box.width / shown.box.height - 4 / 3) < 0.01);
    await large.close();
  });

  it('switches programs inside the page and offers to start again at the end', async () => {
    const page = await openPage(context, suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    await press(page, '3');
    await waitForText(page, 'QUARVEL PRESENTS:');
    assert.equal(await page.textContent('#program'), 'letmix2');
    await press(page, 'Escape');
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    assert.equal(await page.isVisible('#start-again'), false);
    await page.evaluate(() => window.quarvel.record('read'));
    await press(page, 'Escape');
    await page.waitForSelector('#start-again', {state: 'visible'});
    assert.equal(await page.textContent('#ending'), 'Quarvel has ended');
    assert.equal((await screenRows(page))[20].trim(), 'Press 1, 2, 3 or Esc'); // the last screen
    // The ended screen is shown as such and takes no keys.
    assert.equal(await page.getAttribute('#screen', 'class'), 'ended');
    await page.focus('#screen');
    await press(page, '1');
    assert.deepEqual(await page.evaluate(() => window.quarvel.read), [[27]]);
    await page.click('#start-again');
    await page.waitForSelector('#start-again', {state: 'hidden'});
    await press(page, '1');
    await waitForText(page, 'automatically be added).');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('shows the loading as the bytes in so far, then the screen', async () => {
    const page = await context.newPage();
    await page.addInitScript(() =>
      document.addEventListener('DOMContentLoaded', () => {
        const bytes = document.getElementById('loading-bytes');
        // The page's scripts have run by now: on loopback the module may be in already.
        window.loadingTexts = bytes.textContent ? [bytes.textContent] : [];
        new MutationObserver(() => window.loadingTexts.push(bytes.textContent)).observe(bytes, {
          childList: true,
          characterData: true,
          subtree: true,
        });
      }),
    );
    const size = statSync(join(kSite, 'quarvel.wasm')).size;
    await page.goto(suite.site.url);
    await firstFrame(page);
    const texts = await page.evaluate(() => window.loadingTexts);
    // Of the total where the module came uncompressed; sent compressed, its length is another.
    const total = `${Math.round(size / 1024).toLocaleString('en')} KB`;
    assert.ok(
      texts.length > 0 && texts.every((text) => /^[\d,]+ KB( of [\d,]+ KB)?$/.test(text)),
      texts.join(' / '),
    );
    assert.ok([total, `${total} of ${total}`].includes(texts[texts.length - 1]), texts.join(' / '));
    assert.equal(await page.isVisible('#loading'), false);
    await page.close(); // one tab at a time holds the folder
  });

  it('loads nothing from outside its own folder', async () => {
    const page = await context.newPage();
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.goto(suite.site.url);
    await firstFrame(page);
    assert.ok(requests.length > 0);
    for (const url of requests) assert.ok(url.startsWith(suite.site.url), url);
  });
});
