// On a phone, upright and sideways: the screen as wide as the room allows with the PC keys
// beside or under it and nothing over it, the digits a program asks for as keys of their own,
// and a letmix2 puzzle solved with on-screen keys alone.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {
  keepScreenshot,
  kSolvePuzzleOne,
  moveKeys,
  openPage,
  screenRows,
  siteAndBrowser,
  waitForText,
} from './harness.mjs';

const kPortrait = {width: 390, height: 844};
const kLandscape = {width: 844, height: 390};

function phone(browser, viewport) {
  return browser.newContext({viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
}

const box = (page, selector) => page.locator(selector).boundingBox();
const digitKeys = (page) => page.locator('#digit-keys button').allTextContents();
const tapKey = (page, key) => page.tap(`#touch-keys [data-key="${key}"]`);

describe('phone', () => {
  const suite = siteAndBrowser();

  it('upright: the screen takes the width, keys and messages stay under it', async () => {
    const page = await openPage(await phone(suite.browser, kPortrait), suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    const screen = await box(page, '#screen');
    const header = await box(page, 'header');
    assert.ok(screen.width >= kPortrait.width - 10, `screen ${screen.width} wide`);
    assert.ok(Math.abs(screen.height - screen.width * 0.75) < 1);
    assert.ok(
      (await box(page, '#touch-keys')).y >= screen.y + screen.height,
      'the keys cover the screen',
    );
    assert.deepEqual(await digitKeys(page), ['1', '2', '3']);

    // The header keeps its one line whichever program runs.
    await page.tap('#digit-keys button:text-is("3")');
    await waitForText(page, 'QUARVEL PRESENTS:');
    await keepScreenshot(page, 'phone-390x844');
    assert.deepEqual(await box(page, 'header'), header);
    assert.deepEqual(await digitKeys(page), ['1', '2']);
    assert.deepEqual(await box(page, '#screen'), screen);

    await tapKey(page, 'Escape');
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    await tapKey(page, 'Escape');
    await page.waitForSelector('#ended', {state: 'visible'});
    const ended = await box(page, '#ended');
    assert.ok(ended.y >= screen.y + screen.height, 'the message covers the screen');
    assert.ok(ended.y + ended.height <= kPortrait.height, 'the message is out of sight');
    assert.deepEqual(page.errors, []);
  });

  it('sideways: the whole screen and every key at once, and a tap scrolls nothing', async () => {
    const page = await openPage(
      await phone(suite.browser, kLandscape),
      suite.site.url,
      '?program=letmix2',
    );
    await waitForText(page, 'QUARVEL PRESENTS:');
    const screen = await box(page, '#screen');
    assert.ok(
      screen.y >= 0 && screen.y + screen.height <= kLandscape.height,
      JSON.stringify(screen),
    );
    assert.ok(screen.height >= 0.8 * kLandscape.height, `screen ${screen.height} high`);
    for (const key of await page.locator('#touch-keys button').all()) {
      const keyBox = await key.boundingBox();
      assert.ok(
        keyBox.y + keyBox.height <= kLandscape.height && keyBox.x >= screen.x + screen.width,
        `${await key.textContent()} at ${JSON.stringify(keyBox)}`,
      );
    }
    assert.deepEqual(await digitKeys(page), ['1', '2']);
    await page.tap('#digit-keys button:text-is("1")');
    await waitForText(page, ' Puzzle 1');
    await keepScreenshot(page, 'phone-844x390');
    await tapKey(page, 'ArrowDown');
    await page.waitForFunction(() => window.quarvel.screenText()[17][28] === 'A');
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    assert.deepEqual(await box(page, '#screen'), screen);
  });

  it('plays a letmix2 puzzle to its end with the on-screen keys', async () => {
    const page = await openPage(
      await phone(suite.browser, kPortrait),
      suite.site.url,
      '?program=letmix2',
    );
    await waitForText(page, 'QUARVEL PRESENTS:');
    // The device's keyboard still types what the program reads.
    await page.tap('#type-key');
    await page.locator('#typing').fill('1');
    await waitForText(page, ' Puzzle 1');
    await tapKey(page, 'ArrowDown'); // A drops into the crossing
    await page.waitForFunction(() => window.quarvel.screenText()[17][28] === 'A');
    await tapKey(page, 'ArrowLeft'); // and moves along the row
    await page.waitForFunction(() => window.quarvel.screenText()[17][26] === 'A');
    await tapKey(page, 'ArrowRight');
    await tapKey(page, 'ArrowUp');
    for (const key of moveKeys(kSolvePuzzleOne)) await tapKey(page, key);
    await waitForText(page, 'You solved LETTERMIXER!', 10000);
    assert.equal((await screenRows(page))[17].slice(15, 24), '│B│Y│T│E│');
    assert.deepEqual(page.errors, []);
  });
});
