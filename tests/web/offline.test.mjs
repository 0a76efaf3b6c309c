// Offline and installable: after one visit the page opens and plays with no network at all,
// and a newly served build replaces the kept one at the next visit, never mixed with it.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, it} from 'node:test';

import {serveSite} from '../../scripts/serve-site.mjs';
import {
  dropFiles,
  kSite,
  launchBrowser,
  openPage,
  press,
  temporaryFolder,
  waitForNote,
  waitForText,
} from './harness.mjs';

const kWeb = join(dirname(fileURLToPath(import.meta.url)), '../../web');

// Serves `folder` on `port` (0: any); resolves with the server.
const serve = (folder, port = 0) => serveSite(folder, port);
const close = (server) => new Promise((done) => server.close(done));

// Until the service worker keeps the site and answers for the page.
const kept = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);

// The build a site's service worker keeps.
const versionOf = (site) =>
  /const kVersion = '(\w+)';/.exec(readFileSync(join(site, 'service-worker.js'), 'utf8'))[1];

// Until the worker of `version` answers for the site: the old one's pages are all closed.
async function activated(context, version) {
  for (;;) {
    for (const worker of context.serviceWorkers()) {
      const state = await worker.evaluate('[kVersion, self.serviceWorker.state]').catch(() => []);
      if (state[0] === version && state[1] === 'activated') return;
    }
    await new Promise((done) => setTimeout(done, 50));
  }
}

// A new build of the site copy: the page and its style marked, the worker stamped again.
function rebuild(site, mark) {
  appendFileSync(join(site, 'index.html'), `<!-- ${mark} -->\n`);
  appendFileSync(join(site, 'page.css'), `/* ${mark} */\n`);
  execFileSync('cmake', [
    `-DSITE=${site}`,
    `-DTEMPLATE=${join(kWeb, 'service-worker.js')}`,
    `-DOUTPUT=${join(site, 'service-worker.js')}`,
    '-P',
    join(kWeb, 'stamp_service_worker.cmake'),
  ]);
  // The compressed copies written again, as the build does: the server sends those.
  const changed = ['index.html', 'page.css', 'service-worker.js'].map((name) => join(site, name));
  execFileSync('node', [join(kWeb, '../scripts/precompress.mjs'), ...changed]);
}

describe('offline', () => {
  let folder;
  let browser;
  before(async () => {
    folder = await temporaryFolder();
    cpSync(kSite, folder.path, {recursive: true});
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await folder?.remove();
  });

  it('opens and plays with no network after one visit', async () => {
    const server = await serve(folder.path);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const context = await browser.newContext();
    const first = await openPage(context, url);
    await kept(first);
    await first.close();
    await close(server);
    await context.setOffline(true);

    const page = await openPage(context, url, '?program=letmix2');
    await waitForText(page, 'QUARVEL PRESENTS:');
    await press(page, '1');
    await waitForText(page, ' Puzzle 1');
    // The files panel's own module too, first asked for now.
    await dropFiles(page, [{name: 'offline.ans', bytes: Array.from(Buffer.from('Hello\r\n'))}]);
    await waitForNote(page, /^OFFLINE\.SCN made from offline\.ans\.$/);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  it('takes a new build whole at the next visit', async () => {
    let server = await serve(folder.path);
    const port = server.address().port;
    const url = `http://127.0.0.1:${port}/`;
    const context = await browser.newContext();
    const visit = async () => {
      const page = await openPage(context, url);
      await kept(page);
      return page;
    };
    const marks = (page) =>
      page.evaluate(async () => ({
        page: new XMLSerializer().serializeToString(document).includes('build B'),
        style: (await (await fetch('page.css')).text()).includes('build B'),
        caches: (await caches.keys()).length,
      }));
    const one = await visit();
    assert.deepEqual(await marks(one), {page: false, style: false, caches: 1});
    await one.close();

    await close(server);
    rebuild(folder.path, 'build B');
    server = await serve(folder.path, port);
    // The visit that finds the new build still runs the kept one, whole, and says a new one
    // is ready.
    const two = await visit();
    await two.waitForSelector('#update-note', {state: 'visible'});
    assert.deepEqual(await marks(two), {page: false, style: false, caches: 2});
    await two.close();
    await activated(context, versionOf(folder.path));

    const three = await visit();
    await waitForText(three, 'Press 1, 2, 3 or Esc');
    assert.deepEqual(await marks(three), {page: true, style: true, caches: 1});
    assert.deepEqual(three.errors, []);
    await context.close();
    await close(server);
  });
});
