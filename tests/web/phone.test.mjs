// On a phone: the PC key row under the screen, and a letmix2 puzzle solved with on-screen
// keys alone.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {openPage, screenRows, siteAndBrowser, waitForText} from './harness.mjs';

// The moves that solve puzzle 1, stage by stage (U D L R the arrows, > PgDn).
const kSolvePuzzleOne = ['DLDLDDLULLL', 'DDLDLDRULURRDLLDLULLL', 'DLDDLDRULURRDLLDLDLULL',
                         'DLDDLDLDRUURURULLDLDLDLDLL', 'DRDLLDDLULLL'].join('>');
const kButtons = {U: 'ArrowUp', D: 'ArrowDown', L: 'ArrowLeft', R: 'ArrowRight', '>': 'PageDown'};

describe('phone', () => {
  const suite = siteAndBrowser();

  it('plays a letmix2 puzzle to its end with the on-screen keys', async () => {
    const context = await suite.browser.newContext({
      viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    const page = await openPage(context, suite.site.url, '?program=letmix2');
    await waitForText(page, 'QUARVEL PRESENTS:');

    // The screen takes the width; the key row stays below it.
    const screen = await page.locator('#screen').boundingBox();
    const keys = await page.locator('#touch-keys').boundingBox();
    assert.ok(await page.isVisible('#touch-keys'));
    assert.ok(Math.abs(screen.width - 390) <= 20, `screen ${screen.width} wide`);
    assert.ok(Math.abs(screen.height - screen.width * 0.75) < 1);
    assert.ok(keys.y >= screen.y + screen.height, 'the keys cover the screen');

    // The device's keyboard for the digit that picks the puzzle.
    await page.tap('#type-key');
    await page.locator('#typing').fill('1');
    await waitForText(page, ' Puzzle 1');
    const tap = (key) => page.tap(`#touch-keys [data-key="${key}"]`);
    await tap('ArrowDown');  // A drops into the crossing
    await page.waitForFunction(() => window.quarvel.screenText()[17][28] === 'A');
    await tap('ArrowLeft');  // and moves along the row
    await page.waitForFunction(() => window.quarvel.screenText()[17][26] === 'A');
    await tap('ArrowRight');
    await tap('ArrowUp');
    for (const move of kSolvePuzzleOne) await tap(kButtons[move]);
    await page.waitForFunction(() => window.quarvel.screenText()[17].includes('│B│Y│T│E│'));
    assert.equal((await screenRows(page))[17].slice(15, 24), '│B│Y│T│E│');
    assert.deepEqual(page.errors, []);
  });
});
