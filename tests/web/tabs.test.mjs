// One tab at a time runs Quarvel on the folder: a second one says so and can take it over;
// the first then ends, once what it was saving is kept.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {firstFrame, openPage, press, siteAndBrowser, waitForText} from './harness.mjs';

// Holds every read-write transaction open for a second before it may commit, while
// window.slowStorage is set.
function slowStorage() {
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    const made = transaction.call(this, stores, mode, ...rest);
    if (mode !== 'readwrite' || !window.slowStorage) return made;
    const until = performance.now() + 1000;
    const store = made.objectStore(Array.isArray(stores) ? stores[0] : stores);
    const hold = () => {
      if (performance.now() < until) store.get('').onsuccess = hold;
    };
    hold();
    return made;
  };
}

const elsewhereText = (page) => page.textContent('#elsewhere-text');

describe('tabs', () => {
  const suite = siteAndBrowser();

  it('runs in one tab; another takes over only after the first has kept its save', async () => {
    const context = await suite.browser.newContext();
    await context.addInitScript(slowStorage);
    const first = await openPage(context, suite.site.url, '?program=viewreel&show=SAMPLE');
    await waitForText(first, ' SAMPLE.SHW ');

    const second = await context.newPage();
    const secondErrors = [];
    second.on('pageerror', (error) => secondErrors.push(error.message));
    await second.goto(suite.site.url + '?program=viewreel&show=SAMPLE');
    await second.waitForSelector('#elsewhere', {state: 'visible'});
    assert.equal(await elsewhereText(second), 'Quarvel is open in another tab.');
    assert.equal(await second.evaluate(() => window.quarvel.frames), 0);

    // A save under way in the first tab when the second asks for the folder.
    await first.evaluate(() => {
      window.slowStorage = true;
    });
    await press(first, 'Delete', 'Escape');
    await waitForText(first, 'Save and leave');
    await press(first, 's');
    await waitForText(first, 'mode digit 1');
    await press(first, 'Enter');
    await second.click('#move-here');

    await firstFrame(second);
    await waitForText(second, ' SAMPLE.SHW ');
    const saved = await second.evaluate(() => window.quarvel.readFile('SAMPLE.shw').length);
    assert.equal(saved, 4 * 30 + 4); // the first tab's save, kept before it let go
    await first.waitForSelector('#elsewhere', {state: 'visible'});
    assert.match(await elsewhereText(first), /^Quarvel has moved to another tab/);

    // The first tab's program reads no more keys.
    await first.evaluate(() => window.quarvel.record('read'));
    const read = await first.evaluate(() => window.quarvel.read.length);
    await first.focus('#screen');
    await press(first, 'ArrowDown');
    await first.waitForTimeout(200);
    assert.equal(await first.evaluate(() => window.quarvel.read.length), read);
    assert.deepEqual(first.errors, []);
    assert.deepEqual(secondErrors, []);
    await context.close();
  });
});
