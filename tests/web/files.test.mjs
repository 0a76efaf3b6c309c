// The programs' folder in the browser's storage: saves that outlive a reload and the
// browser, downloads, files dropped into the panel, and storage that refuses to keep a save.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {after, before, describe, it} from 'node:test';

import {
  dropFiles,
  folderFile,
  folderNames,
  kData,
  launchBrowser,
  launchWithProfile,
  openPage,
  press,
  pressWhenWaiting,
  reloadPage,
  saveShow,
  screenRows,
  startSite,
  temporaryFolder,
  waitForNote,
  waitForText,
} from './harness.mjs';

async function saveAndLeave(page) {
  await saveShow(page);
  await page.waitForSelector('#start-again', {state: 'visible'});
}

// A save that fails shows the report in the editor until a key, then the list again; the
// report is returned.
async function saveRefused(page, title) {
  await saveShow(page);
  await waitForText(page, 'Show not saved -- press any key to continue');
  const report = (await screenRows(page))[11].trim();
  await pressWhenWaiting(page, 'x');
  await waitForText(page, title);
  return report;
}

describe('files', () => {
  let site;
  before(async () => {
    site = await startSite();
  });
  after(async () => {
    await site?.close();
  });

  it('keeps a save across a reload and a browser restart, and downloads it as it is', async () => {
    const profile = await temporaryFolder();
    try {
      let browser = await launchWithProfile(profile.path);
      let page = await openPage(browser, site.url, '?program=viewreel&show=NEWSHOW');
      await waitForText(page, ' NEWSHOW.SHW ');
      await press(page, 'Enter');
      await page.keyboard.type('welcome');
      await press(page, 'Enter');
      await waitForText(page, 'WELCOME');
      await saveAndLeave(page);
      assert.equal(await page.textContent('#report'), '');
      const saved = await folderFile(page, 'NEWSHOW.shw');
      assert.equal(Buffer.from(saved.slice(0, 26)).toString('latin1'), 'WELCOME'.padEnd(26));
      assert.deepEqual(saved.slice(-2), [13, 10]);

      await reloadPage(page);
      assert.deepEqual(await folderFile(page, 'NEWSHOW.shw'), saved);
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('#file-list a:text-is("NEWSHOW.shw")'),
      ]);
      assert.equal(download.suggestedFilename(), 'NEWSHOW.shw');
      assert.deepEqual(Array.from(await readFile(await download.path())), saved);
      await browser.close();

      browser = await launchWithProfile(profile.path);
      page = await openPage(browser, site.url, '?program=viewreel&show=NEWSHOW');
      await waitForText(page, ' NEWSHOW.SHW ');
      assert.match((await screenRows(page))[6], /WELCOME/);
      assert.deepEqual(await folderFile(page, 'NEWSHOW.shw'), saved);
      await browser.close();
    } finally {
      await profile.remove();
    }
  });

  it('hands a file dropped into the panel to the editor', async () => {
    const browser = await launchBrowser();
    try {
      const page = await openPage(
        await browser.newContext(),
        site.url,
        '?program=viewreel&show=DROPTEST',
      );
      await waitForText(page, ' DROPTEST.SHW ');
      const screen = Array.from(await readFile(join(kData, 'samples/WELCOME.SCN')));
      // Only names the programs reach as they are: DOS's 8.3.
      const refusedNames = ['notes.doc', 'LONGERNAME.SCN', 'TWO.DOTS.shw'];
      for (const refused of refusedNames) {
        await dropFiles(page, [{name: refused, bytes: [1, 2, 3]}]);
        await waitForNote(page, new RegExp(`^${refused.replace(/\./g, '\\.')}: not a `));
      }
      await dropFiles(page, [{name: 'DROPPED.SCN', bytes: screen}]);
      await page.waitForFunction(() =>
        window.quarvel.listFiles().some((file) => file.name === 'DROPPED.SCN'),
      );
      assert.deepEqual(await folderFile(page, 'DROPPED.SCN'), screen);
      const names = await folderNames(page);
      for (const refused of refusedNames) assert.ok(!names.includes(refused), refused);

      // The editor's probe finds the dropped screen, and misses one that is not there.
      await press(page, 'Enter');
      await page.keyboard.type('dropped');
      await press(page, 'Enter');
      await waitForText(page, 'DROPPED');
      assert.ok(!(await screenRows(page)).some((row) => row.includes('Not Found')));
      await press(page, 'ArrowDown', 'Enter');
      await page.keyboard.type('absent');
      await press(page, 'Enter');
      await waitForText(page, 'Not Found... Keep (Y/N)?');
    } finally {
      await browser.close();
    }
  });

  it('reports a save the storage refuses in the editor, and keeps the old file and the edits', async () => {
    const browser = await launchBrowser();
    try {
      const context = await browser.newContext();
      // While the flag is set, the browser's storage is full.
      await context.addInitScript(() => {
        if (localStorage.getItem('quarvel.test.full') !== 'yes') return;
        IDBObjectStore.prototype.put = function () {
          throw new DOMException('The storage is full', 'QuotaExceededError');
        };
      });
      const page = await openPage(context, site.url, '?program=viewreel&show=SAMPLE');
      await waitForText(page, ' SAMPLE.SHW ');
      const before = await folderFile(page, 'SAMPLE.shw');
      await page.evaluate(() => localStorage.setItem('quarvel.test.full', 'yes'));
      await reloadPage(page);
      await waitForText(page, ' SAMPLE.SHW ');
      await press(page, 'Delete'); // the first entry goes
      await page.waitForFunction(() => !window.quarvel.screenText()[6].includes('WELCOME'));
      const report = await saveRefused(page, ' SAMPLE.SHW ');
      assert.match(report, /^SAMPLE\.shw: /);
      assert.doesNotMatch(report, /\/home\//, 'the report names the file, not its path');
      assert.ok(!(await screenRows(page))[6].includes('WELCOME'), 'the edit is kept');
      assert.deepEqual(await folderFile(page, 'SAMPLE.shw'), before);

      await page.evaluate(() => localStorage.removeItem('quarvel.test.full'));
      await reloadPage(page);
      assert.deepEqual(await folderFile(page, 'SAMPLE.shw'), before);
    } finally {
      await browser.close();
    }
  });

  it('runs without any storage, says so, and reports every save', async () => {
    const browser = await launchBrowser();
    try {
      const context = await browser.newContext();
      await context.addInitScript(() =>
        Object.defineProperty(window, 'indexedDB', {value: undefined}),
      );
      const page = await openPage(context, site.url, '?program=viewreel&show=SAMPLE');
      await waitForText(page, ' SAMPLE.SHW ');
      assert.ok(await page.isVisible('#storage-note'));
      assert.match(await saveRefused(page, ' SAMPLE.SHW '), /^SAMPLE\.shw: /);
      assert.match(await saveRefused(page, ' SAMPLE.SHW '), /^SAMPLE\.shw: /);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});
