// The page by keyboard alone: Tab leaves the screen and comes back, every control answers
// Space or Enter, and keys reach the program only while its screen has focus; then a show
// saved and a puzzle solved without a pointer.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {describe, it} from 'node:test';

import {
  kData,
  kSolvePuzzleOne,
  moveKeys,
  openPage,
  press,
  siteAndBrowser,
  waitForText,
} from './harness.mjs';

const focused = (page) =>
  page.evaluate(() => document.activeElement.id || document.activeElement.textContent.trim());
const readKeys = (page) => page.evaluate(() => window.quarvel.read.length);

describe('keyboard', () => {
  const suite = siteAndBrowser();

  it('leaves the screen with Tab and Shift+Tab, and keeps other keys from the program there', async () => {
    const page = await openPage(await suite.browser.newContext(), suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    await page.evaluate(() => window.quarvel.record('read'));
    assert.equal(await focused(page), 'screen');
    await press(page, 'Tab');
    assert.equal(await focused(page), 'mute');
    // A ring shows where the focus is.
    assert.notEqual(
      await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle),
      'none',
    );
    await press(page, 'Space'); // the switch, not the program
    assert.equal(await page.isChecked('#mute'), true);
    await press(page, 'Shift+Tab');
    assert.equal(await focused(page), 'screen');
    await press(page, 'Shift+Tab');
    assert.equal(await focused(page), 'full-screen');
    await press(page, '1', 'Tab', 'Tab');
    assert.equal(await readKeys(page), 0, 'a key reached the program off its screen');
    await page.click('#screen');
    await press(page, '3');
    await waitForText(page, 'QUARVEL PRESENTS:');
    assert.deepEqual(await page.evaluate(() => window.quarvel.read), [[51]]);
    assert.deepEqual(page.errors, []);
  });

  it('adds a file through the picker from the keyboard', async () => {
    const page = await openPage(
      await suite.browser.newContext(),
      suite.site.url,
      '?program=viewreel&show=PICKED',
    );
    await waitForText(page, ' PICKED.SHW ');
    // The chooser is caught once the page's wait for it is in place, before the key.
    const chooser = page.waitForEvent('filechooser');
    await page.focus('#add-files');
    await press(page, 'Enter');
    const screen = await readFile(join(kData, 'samples/KEYS.SCN'));
    await (
      await chooser
    ).setFiles({name: 'PICKED.SCN', mimeType: 'application/octet-stream', buffer: screen});
    // Said once the browser's storage has it.
    await page.waitForFunction(() =>
      document.getElementById('file-note').textContent.startsWith('PICKED.SCN added'),
    );
    assert.ok(
      await page.evaluate(() =>
        window.quarvel.listFiles().some((file) => file.name === 'PICKED.SCN'),
      ),
    );
  });

  it('goes from the menu to a saved show and a solved puzzle without a pointer', async () => {
    const page = await openPage(await suite.browser.newContext(), suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    await press(page, '1');
    await waitForText(page, 'automatically be added).');
    await page.keyboard.type('KEYSHOW');
    await press(page, 'Enter');
    await waitForText(page, ' KEYSHOW.SHW ');
    await press(page, 'Enter');
    await page.keyboard.type('welcome');
    await press(page, 'Enter');
    await waitForText(page, 'WELCOME');
    await press(page, 'Escape');
    await waitForText(page, 'Save and leave');
    await press(page, 's');
    await waitForText(page, 'mode digit 1');
    await press(page, 'ArrowDown', 'Enter');
    await page.waitForSelector('#ended', {state: 'visible'});
    assert.equal(await page.textContent('#ending'), 'KEYSHOW.shw saved');
    const saved = Buffer.from(
      await page.evaluate(() => Array.from(window.quarvel.readFile('KEYSHOW.shw'))),
    );
    assert.equal(saved.toString('latin1', 0, 7), 'WELCOME');

    // The way on has the focus: Enter on "Menu", then the puzzle.
    assert.equal(await focused(page), 'start-again');
    await press(page, 'Shift+Tab');
    assert.equal(await focused(page), 'to-menu');
    await press(page, 'Enter');
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    assert.equal(await focused(page), 'screen');
    await press(page, '3');
    await waitForText(page, 'QUARVEL PRESENTS:');
    await press(page, '1');
    await waitForText(page, ' Puzzle 1');
    await press(page, ...moveKeys(kSolvePuzzleOne));
    await waitForText(page, 'You solved LETTERMIXER!', 10000);
    assert.deepEqual(page.errors, []);
  });
});
