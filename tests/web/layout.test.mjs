// The screen at any size: enlarged by whole numbers, then smoothly to 4:3 at nearly the
// room's full height; full screen fills the display.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {canvasPixels, keepScreenshot, openPage, siteAndBrowser, waitForText} from './harness.mjs';

const kDesktops = [
  {width: 1280, height: 800, scale: [1, 1]},
  {width: 1366, height: 768, scale: [1, 1]},
  {width: 1920, height: 1080, scale: [2, 2]},
];

const shown = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return {
      canvas: [canvas.width, canvas.height],
      width: box.width,
      height: box.height,
      bottom: box.bottom,
      viewport: window.innerHeight,
    };
  });

describe('layout', () => {
  const suite = siteAndBrowser();

  for (const {width, height, scale} of kDesktops) {
    it(`${width} x ${height}: the screen at nearly full height, sharp`, async () => {
      const context = await suite.browser.newContext({viewport: {width, height}});
      const page = await openPage(context, suite.site.url, '?program=viewreel&show=SAMPLE');
      await waitForText(page, ' SAMPLE.SHW ');
      const screen = await shown(page);
      assert.ok(screen.height >= 0.9 * height && screen.bottom <= height, JSON.stringify(screen));
      assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.01, JSON.stringify(screen));
      assert.deepEqual(screen.canvas, [640 * scale[0], 400 * scale[1]]);
      await canvasPixels(page); // every picture pixel a block of one colour
      await keepScreenshot(page, `desktop-${width}x${height}`);
      await context.close();
    });
  }

  it('full screen fills the display', async () => {
    const context = await suite.browser.newContext({viewport: {width: 1280, height: 800}});
    const page = await openPage(context, suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(
      () => document.getElementById('screen').getBoundingClientRect().height > 780,
    );
    const screen = await shown(page);
    assert.ok(screen.height >= 0.97 * screen.viewport, JSON.stringify(screen));
    await context.close();
  });
});
