// The folder in a browser whose storage refuses: every save and upload fails at once, leaves
// the folder as the storage holds it, offers what it could not keep as a download, and
// never makes a later write fail; each write holds only its own files.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {describe, it} from 'node:test';

import {
  dropFiles,
  folderFile,
  kData,
  openPage,
  press,
  reloadPage,
  siteAndBrowser,
  waitForNote,
  waitForText,
} from './harness.mjs';

// Storage that refuses as window.refuseStorage says: 'abort' (each write is aborted when
// it would commit), 'full' (quota exceeded), 'gone' (the database was closed under the
// page), 'silent' (it never answers). storageWrites holds the keys of each read-write
// transaction.
function failingStorage() {
  const transaction = IDBDatabase.prototype.transaction;
  const put = IDBObjectStore.prototype.put;
  window.storageWrites = [];
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    if (mode === 'readwrite' && window.refuseStorage === 'gone') {
      throw new DOMException('The database connection is closing.', 'InvalidStateError');
    }
    if (mode === 'readwrite' && window.refuseStorage === 'silent') {
      const nothing = {put() {}, delete() {}};
      return {objectStore: () => nothing, abort() {}};
    }
    const made = transaction.call(this, stores, mode, ...rest);
    if (mode === 'readwrite') window.storageWrites.push((made.keys = []));
    return made;
  };
  IDBObjectStore.prototype.put = function (value, key) {
    if (window.refuseStorage === 'full') {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    }
    this.transaction.keys?.push(key);
    const request = put.call(this, value, key);
    if (window.refuseStorage === 'abort') {
      request.addEventListener('success', () => this.transaction.abort());
    }
    return request;
  };
}

const refuse = (page, how) =>
  page.evaluate((mode) => {
    window.refuseStorage = mode;
  }, how);
const writes = (page) => page.evaluate(() => window.storageWrites);

// Deletes the first entry of the sample show and saves it with mode digit 1.
async function editAndSave(page) {
  await press(page, 'Delete');
  await page.waitForFunction(() => !window.quarvel.screenText()[6].includes('WELCOME'));
  await press(page, 'Escape');
  await waitForText(page, 'Save and leave');
  await press(page, 's');
  await waitForText(page, 'mode digit 1');
  await press(page, 'ArrowDown', 'Enter');
}

const kSampleShow = () => readFile(join(kData, 'samples/SAMPLE.shw'));
const kScreen = () => readFile(join(kData, 'samples/WELCOME.SCN'));

describe('storage that refuses', () => {
  const suite = siteAndBrowser();

  async function openEditor(query = '?program=viewreel&show=SAMPLE') {
    const context = await suite.browser.newContext({acceptDownloads: true});
    await context.addInitScript(failingStorage);
    const page = await openPage(context, suite.site.url, query);
    page.on('dialog', (dialog) => dialog.accept());
    await waitForText(page, ' SAMPLE.SHW ');
    return page;
  }

  for (const how of ['abort', 'full', 'gone', 'silent']) {
    it(`fails a save at once (${how}), keeps the old file and offers the new one`, async () => {
      const page = await openEditor();
      const before = Array.from(await kSampleShow());
      await refuse(page, how);
      const started = Date.now();
      await editAndSave(page);
      await waitForNote(page, /^SAMPLE\.shw: not kept: /);
      // The storage that never answers is given up after a few seconds; the others at once.
      assert.ok(
        Date.now() - started < (how === 'silent' ? 7000 : 2000),
        `${Date.now() - started} ms`,
      );
      if (how === 'full') await waitForNote(page, /storage for this page is full/);
      assert.deepEqual(await folderFile(page, 'SAMPLE.shw'), before);

      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('#unsaved a:text("Download SAMPLE.shw")'),
      ]);
      const offered = await readFile(await download.path());
      assert.equal(offered.length, 4 * 30 + 4); // the sample's five entries less the first
      assert.equal(offered[offered.length - 3], '1'.charCodeAt(0));

      await refuse(page, null);
      await reloadPage(page);
      assert.deepEqual(await folderFile(page, 'SAMPLE.shw'), before);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  it('writes a save as one transaction of its own file alone', async () => {
    const page = await openEditor();
    await page.evaluate(() => {
      window.storageWrites.length = 0;
    });
    await editAndSave(page);
    await page.waitForFunction(() => window.storageWrites.length > 0);
    await page.waitForTimeout(300);
    assert.deepEqual(await writes(page), [['/home/quarvel/SAMPLE.shw']]);
    await page.context().close();
  });

  it('keeps none of the screens of a piece of art it cannot keep, and offers each', async () => {
    const page = await openEditor();
    const rows = Array.from({length: 30}, (_, row) => `Row ${row}\r\n`).join('');
    await refuse(page, 'full');
    await dropFiles(page, [{name: 'story.ans', bytes: Array.from(Buffer.from(rows))}]);
    await waitForNote(page, /^STORY01\.SCN, STORY02\.SCN: not kept: .*The folder is as it was\./);
    assert.ok(!(await page.evaluate(() => window.quarvel.existingName('STORY01.SCN'))));
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('#unsaved a:text("Download STORY02.SCN")'),
    ]);
    const offered = await readFile(await download.path());
    assert.equal(offered.length, 4007);
    assert.equal(offered.subarray(7).toString('latin1', 0, 6), 'R\x07o\x07w\x07');
    await page.context().close();
  });

  it('puts back a refused upload, and a later save and upload are kept', async () => {
    const page = await openEditor();
    const screen = Array.from(await kScreen());
    const other = screen.slice();
    other[7] = 'X'.charCodeAt(0);
    await refuse(page, 'abort');
    await dropFiles(page, [
      {name: 'welcome.scn', bytes: other},
      {name: 'NEWONE.SCN', bytes: other},
    ]);
    await waitForNote(page, /^NEWONE\.SCN, WELCOME\.SCN: not kept: .*The folder is as it was\./);
    assert.deepEqual(await folderFile(page, 'WELCOME.SCN'), screen);
    assert.ok(!(await page.evaluate(() => window.quarvel.existingName('NEWONE.SCN'))));

    await refuse(page, null);
    await page.evaluate(() => {
      window.storageWrites.length = 0;
    });
    await dropFiles(page, [
      {name: 'NEWONE.SCN', bytes: other},
      {name: 'NEWTWO.SCN', bytes: screen},
    ]);
    await waitForNote(page, /NEWONE\.SCN, NEWTWO\.SCN added/);
    assert.deepEqual(
      (await writes(page)).map((keys) => keys.sort()),
      [['/home/quarvel/NEWONE.SCN', '/home/quarvel/NEWTWO.SCN']],
    );
    await editAndSave(page);
    await page.waitForFunction(() => window.storageWrites.length === 2);
    await reloadPage(page);
    assert.deepEqual(await folderFile(page, 'NEWONE.SCN'), other);
    assert.equal((await folderFile(page, 'SAMPLE.shw')).length, 4 * 30 + 4);
    await page.context().close();
  });
});
