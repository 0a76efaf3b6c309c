// The screen for screen readers, as Chromium's accessibility tree has it: the rows as text,
// bars said in words, and changes told politely, never an animation's every frame.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {
  openPage,
  press,
  reloadPage,
  siteAndBrowser,
  waitForText,
  intoTheFirstQuiz,
} from './harness.mjs';

const rowsSnapshot = (page) => page.locator('#screen-rows').ariaSnapshot();
const announced = (page) => page.textContent('#announcement');

// Every text the live region holds, from the page's start on (window.told).
function watchAnnouncements(context) {
  return context.addInitScript(() =>
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('announcement');
      window.told = [];
      new MutationObserver(() => window.told.push(region.textContent)).observe(region, {
        childList: true,
        characterData: true,
        subtree: true,
      });
    }),
  );
}

async function waitForAnnouncement(page, text) {
  await page.waitForFunction(
    (wanted) => document.getElementById('announcement').textContent.includes(wanted),
    text,
  );
}

describe('accessibility', () => {
  const suite = siteAndBrowser();

  it('gives the menu as 25 rows of text, and the next program after a switch', async () => {
    const page = await openPage(await suite.browser.newContext(), suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    const menu = await rowsSnapshot(page);
    assert.match(menu, /^- list "Screen text":/);
    assert.equal(
      menu.split('\n').filter((line) => line.trim().startsWith('- listitem')).length,
      25,
    );
    for (const text of [
      'Quarvel',
      'Choose a program',
      '1 viewreel show editor',
      'Press 1, 2, 3 or Esc',
    ]) {
      assert.ok(menu.includes(text), `${text} not in\n${menu}`);
    }
    assert.match(
      await page.locator('#screen').ariaSnapshot(),
      /application "Screen of the Quarvel menu"/,
    );

    await press(page, '3');
    await waitForText(page, 'QUARVEL PRESENTS:');
    await page.waitForFunction(() =>
      document.getElementById('screen-rows').textContent.includes('QUARVEL PRESENTS:'),
    );
    const puzzle = await rowsSnapshot(page);
    assert.ok(puzzle.includes('QUARVEL PRESENTS:'), puzzle);
    assert.ok(!puzzle.includes('Choose a program'), puzzle);
    assert.match(await page.locator('#screen').ariaSnapshot(), /application "Screen of letmix2"/);
  });

  it('says which field the editor marks, and tells the row the mark moved to', async () => {
    const page = await openPage(
      await suite.browser.newContext(),
      suite.site.url,
      '?program=viewreel&show=SAMPLE',
    );
    await waitForText(page, ' SAMPLE.SHW ');
    await page.waitForFunction(() =>
      document.getElementById('screen-rows').textContent.includes('selected: WELCOME'),
    );
    await waitForAnnouncement(page, 'SAMPLE.SHW'); // the new screen first
    await press(page, 'ArrowDown');
    await waitForAnnouncement(page, 'selected: KEYS');
    const told = await announced(page);
    assert.ok(!told.includes('WELCOME'), `the row the mark left was told: ${told}`);
    assert.match(await page.locator('#announcement').ariaSnapshot(), /selected: KEYS/);
    const rows = await rowsSnapshot(page);
    assert.ok(rows.includes('selected: KEYS'), rows);
    assert.ok(!rows.includes('selected: WELCOME'), rows);
  });

  it('marks no band that spans its region (the quiz question) nor a lone heading (the puzzle title)', async () => {
    const page = await openPage(
      await suite.browser.newContext(),
      suite.site.url,
      '?program=tunequiz',
    );
    await intoTheFirstQuiz(page);
    await press(page, 'Space', 'Space');
    await waitForText(page, 'Select (number) or <ESC> to quit');
    assert.ok(!(await page.textContent('#screen-rows')).includes('selected:'));

    const puzzle = await openPage(
      await suite.browser.newContext(),
      suite.site.url,
      '?program=letmix2',
    );
    await waitForText(puzzle, 'QUARVEL PRESENTS:');
    await press(puzzle, '1');
    await waitForText(puzzle, ' Puzzle 1');
    await puzzle.waitForFunction(() =>
      document.getElementById('screen-rows').textContent.includes('Puzzle 1'),
    );
    assert.ok(!(await puzzle.textContent('#screen-rows')).includes('selected:'));
  });

  it('tells a new screen once, not the stars of its animation, and not at all when asked', async () => {
    const context = await suite.browser.newContext();
    await watchAnnouncements(context);
    const page = await openPage(context, suite.site.url, '?program=tunequiz');
    await waitForText(page, 'press a key');
    await page.waitForTimeout(3000); // the stars of "press a key" go round meanwhile
    const told = await page.evaluate(() => window.told);
    assert.ok(
      told.length >= 1 && told.length <= 3,
      `told ${told.length} times:\n${told.join('\n--\n')}`,
    );
    assert.ok(
      told.some((text) => text.includes('press a key')),
      told.join('\n--\n'),
    );

    await page.check('#quiet');
    await reloadPage(page);
    assert.equal(await page.isChecked('#quiet'), true);
    await press(page, 'Space');
    await waitForText(page, 'Welcome to an');
    await page.waitForTimeout(1000);
    assert.deepEqual(await page.evaluate(() => window.told), []);
    assert.ok(
      (await page.textContent('#screen-rows')).includes('Welcome to an'),
      'the rows stay current',
    );
  });
});
