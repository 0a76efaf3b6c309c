// Keys from the browser's keyboard as the programs read them.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {openPage, press, siteAndBrowser, waitForText} from './harness.mjs';

const kExtended = [
  ['ArrowUp', 72],
  ['ArrowDown', 80],
  ['ArrowLeft', 75],
  ['ArrowRight', 77],
  ['Home', 71],
  ['End', 79],
  ['PageUp', 73],
  ['PageDown', 81],
  ['Insert', 82],
  ['Delete', 83],
  ['F1', 59],
  ['F2', 60],
  ['F3', 61],
  ['F4', 62],
  ['F5', 63],
  ['F6', 64],
  ['F7', 65],
  ['F8', 66],
  ['F9', 67],
  ['F10', 68],
  ['Alt+KeyQ', 16],
  ['Alt+KeyA', 30],
  ['Alt+KeyM', 50],
  ['Alt+Digit1', 120],
  ['Alt+Digit0', 129],
  ['Alt+Minus', 130],
  ['Alt+Equal', 131],
  ['Numpad8', 72], // the keypad with Num Lock off, as the PC reads it
];
const kPlain = [
  ['Enter', 13],
  ['Backspace', 8],
  ['a', 97],
  ['Shift+KeyZ', 90],
  ['Digit7', 55],
];

describe('keys', () => {
  const suite = siteAndBrowser();

  it('reach the program: extended keys as 0 and the scan code, Alt with letters too', async () => {
    const page = await openPage(await suite.browser.newContext(), suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    await page.evaluate(() => window.quarvel.record('read'));
    // The menu reads every key and only rings its bell at these.
    const keys = [...kExtended, ...kPlain];
    // Alt with other punctuation is no key, as on the PC: nothing more is read.
    const readBefore = await page.evaluate(() => window.quarvel.read.length);
    for (const key of ['Alt+Period', 'Alt+Semicolon', 'Alt+Slash']) await press(page, key);
    for (const [key] of keys) {
      if (key === 'Numpad8') {
        await page.evaluate(() =>
          document
            .getElementById('screen')
            .dispatchEvent(
              new KeyboardEvent('keydown', {code: 'Numpad8', key: 'ArrowUp', bubbles: true}),
            ),
        );
      } else {
        await press(page, key);
      }
    }
    await page.waitForFunction((count) => window.quarvel.read.length >= count, keys.length);
    const read = await page.evaluate(() => window.quarvel.read);
    const expected = keys.map(([key, code]) =>
      kPlain.some(([plain]) => plain === key) ? [code] : [0, code],
    );
    assert.deepEqual(read.slice(readBefore), expected);
  });

  it('keep the keys the programs read from the browser and leave it its shortcuts and Tab', async () => {
    const page = await openPage(await suite.browser.newContext(), suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    const prevented = (keys) =>
      page.evaluate(
        (pressed) =>
          pressed.map(([code, key, ctrlKey]) => {
            const event = new KeyboardEvent('keydown', {
              key,
              code,
              ctrlKey,
              bubbles: true,
              cancelable: true,
            });
            document.getElementById('screen').dispatchEvent(event);
            return event.defaultPrevented;
          }),
        keys,
      );
    assert.deepEqual(
      await prevented([
        ['F5', 'F5', false],
        ['Backspace', 'Backspace', false],
        ['KeyA', 'a', false],
      ]),
      [true, true, true],
    );
    assert.deepEqual(
      await prevented([
        ['KeyW', 'w', true],
        ['F11', 'F11', false],
        ['F12', 'F12', false],
        ['Tab', 'Tab', false],
      ]),
      [false, false, false, false],
    );
  });
});
