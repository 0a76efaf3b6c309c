// The files panel: files are taken only when the programs can use them, a name already in
// the folder (letter case aside) is replaced only when the user says so, and files can be
// deleted and the samples put back. The page runs under its Content Security Policy.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {describe, it} from 'node:test';

import {
  dropFiles,
  folderFile,
  folderNames,
  kData,
  openPage,
  reloadPage,
  siteAndBrowser,
  waitForNote,
  waitForText,
} from './harness.mjs';

const shipped = async (name) => Array.from(await readFile(join(kData, name)));
const ascii = (text) => Array.from(Buffer.from(text, 'latin1'));

describe('files panel', () => {
  const suite = siteAndBrowser();

  async function openMenu() {
    const context = await suite.browser.newContext();
    const violations = [];
    await context.exposeFunction('reportViolation', (text) => violations.push(text));
    await context.addInitScript(() =>
      document.addEventListener('securitypolicyviolation', (event) =>
        window.reportViolation(`${event.violatedDirective} ${event.blockedURI}`),
      ),
    );
    const page = await openPage(context, suite.site.url);
    await waitForText(page, 'Press 1, 2, 3 or Esc');
    page.violations = violations;
    return page;
  }

  it('refuses what the programs cannot use, naming the reason, and takes the rest', async () => {
    const page = await openMenu();
    const names = await folderNames(page);
    const questions = await shipped('tunequiz.i');
    const cases = [
      ['BAD.SCN', ascii('just text\r\n'), /BAD\.SCN: not a screen file: it does not start/],
      [
        'HUGE.SCN',
        [0xfd, 0, 0xb8, 0, 0, 0xff, 0xff, ...new Array(65535).fill(7)],
        /HUGE\.SCN: 65542 bytes, too large for a screen file \(one is 4007 bytes\)/,
      ],
      ['BROKEN.shw', ascii('WELCOME\r\n'), /BROKEN\.shw: not a show file: its line fails/],
      [
        'tunequiz.i',
        questions.slice(0, 200),
        /tunequiz\.i: not a question file: the file ends too soon/,
      ],
      ['photo.jpg', [0xff, 0xd8], /photo\.jpg: not a screen \(\.SCN\), a show \(\.shw\)/],
    ];
    for (const [name, bytes, reason] of cases) {
      await dropFiles(page, [{name, bytes}]);
      await waitForNote(page, reason);
    }
    assert.deepEqual(await folderNames(page), names);

    // Refused and taken files in one drop: the note tells both.
    await dropFiles(page, [
      {name: 'BAD.SCN', bytes: ascii('x')},
      {name: 'tunequiz.i', bytes: questions},
    ]);
    await waitForNote(page, /^BAD\.SCN: not a screen file.*\. tunequiz\.i added\.$/);
    assert.deepEqual(await folderFile(page, 'tunequiz.i'), questions);
    assert.deepEqual(page.violations, []);
    await page.context().close();
  });

  it('asks before replacing a file of the same name, letter case aside', async () => {
    const page = await openMenu();
    const show = ascii('WELCOME'.padEnd(26) + 'A5 1' + String.fromCharCode(128) + '0\r\n');
    const before = await folderFile(page, 'SAMPLE.shw');
    const questions = [];
    page.on('dialog', (dialog) => {
      questions.push(dialog.message());
      if (questions.length === 1) dialog.dismiss();
      else dialog.accept();
    });
    await dropFiles(page, [{name: 'sample.SHW', bytes: show}]);
    await waitForNote(page, /^Nothing added\.$/);
    assert.deepEqual(await folderFile(page, 'SAMPLE.shw'), before);
    await dropFiles(page, [{name: 'sample.SHW', bytes: show}]);
    await waitForNote(page, /^sample\.SHW added\.$/);
    assert.deepEqual(questions, Array(2).fill('Replace SAMPLE.shw with the file sample.SHW?'));
    assert.deepEqual(await folderFile(page, 'SAMPLE.shw'), show);
    assert.ok(!(await folderNames(page)).includes('sample.SHW'));
    await page.context().close();
  });

  it('deletes a file and puts back the samples and the shipped question files', async () => {
    const page = await openMenu();
    page.on('dialog', (dialog) => dialog.accept());
    const samples = await folderNames(page);
    await page.click('#file-list button[aria-label="Delete WELCOME.SCN"]');
    await waitForNote(page, /^WELCOME\.SCN deleted\.$/);
    await dropFiles(page, [
      {name: 'TUNEQUIZ.II', bytes: await shipped('tunequiz.i')},
      {name: 'KEYS.SCN', bytes: await shipped('samples/WELCOME.SCN')},
    ]);
    await waitForNote(page, /added/);
    await reloadPage(page);
    assert.ok(!(await folderNames(page)).includes('WELCOME.SCN'));
    assert.ok((await folderNames(page)).includes('TUNEQUIZ.II'));

    await page.click('#restore-samples');
    await waitForNote(page, /^The samples and the question files are as shipped\.$/);
    await reloadPage(page);
    assert.deepEqual(await folderNames(page), samples);
    for (const name of ['WELCOME.SCN', 'KEYS.SCN']) {
      assert.deepEqual(await folderFile(page, name), await shipped(`samples/${name}`));
    }
    await page.context().close();
  });

  it('runs under a policy that allows nothing from elsewhere and no inline script', async () => {
    const page = await openMenu();
    const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
    assert.match(policy, /default-src 'self'/);
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
    await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.inlineRan = true;';
      document.body.append(script);
    });
    await page.waitForFunction(() => true);
    assert.equal(await page.evaluate(() => window.inlineRan), undefined);
    assert.equal(page.violations.length, 1);
    assert.match(page.violations[0], /^script-src/);
    await page.context().close();
  });
});
