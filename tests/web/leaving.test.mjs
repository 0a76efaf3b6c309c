// Closing or reloading the page while the editor holds edits not saved asks first; without
// edits it does not.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {openPage, press, siteAndBrowser, waitForText} from './harness.mjs';

// Closes the page as the user would; resolves with whether the browser asked first (the
// question is dismissed, so the page stays).
async function closeAsks(page) {
  const asked = new Promise((done) => {
    page.once('dialog', (dialog) => {
      done(dialog.type() === 'beforeunload');
      dialog.dismiss();
    });
    page.once('close', () => done(false));
  });
  await page.close({runBeforeUnload: true});
  return asked;
}

describe('leaving the page', () => {
  const suite = siteAndBrowser();

  async function openSample() {
    const page = await openPage(
      await suite.browser.newContext(),
      suite.site.url,
      '?program=viewreel&show=SAMPLE',
    );
    await waitForText(page, ' SAMPLE.SHW ');
    return page;
  }

  it('asks while the editor holds edits, and not after moving about', async () => {
    const page = await openSample();
    await page.evaluate(() => window.quarvel.record('read'));
    await press(page, 'ArrowDown', 'ArrowUp', 'ArrowRight', 'ArrowLeft');
    await page.waitForFunction(() => window.quarvel.read.length >= 4);
    assert.equal(await page.evaluate(() => window.quarvel.unsavedWork), false);

    await press(page, 'Delete');
    await page.waitForFunction(() => window.quarvel.unsavedWork);
    assert.equal(await closeAsks(page), true);
    assert.ok(!page.isClosed());
    await waitForText(page, ' SAMPLE.SHW '); // still there, edits and all
    await page.context().close();
  });

  it('lets the page go once the edits are saved', async () => {
    const page = await openSample();
    await press(page, 'Delete', 'Escape');
    await waitForText(page, 'Save and leave');
    await press(page, 's');
    await waitForText(page, 'mode digit 1');
    await press(page, 'Enter');
    await page.waitForSelector('#start-again', {state: 'visible'});
    assert.equal(await closeAsks(page), false);
    await page.context().close();
  });
});
