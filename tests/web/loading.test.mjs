// The page's loading: everything the first screen needs asked for by the page itself at once,
// the module compiled from its stream, and the built site's compressed copies.
import assert from 'node:assert/strict';
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {describe, test} from 'node:test';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

import {firstFrame, kSite, siteAndBrowser} from './harness.mjs';

describe('loading the page', () => {
  const suite = siteAndBrowser();

  test('every script and the module are asked for once, by the page itself, and the module is compiled from its stream', async () => {
    const page = await suite.browser.newPage();
    // What the module is compiled from: its stream, or bytes already in.
    await page.addInitScript(() => {
      window.compiledFrom = [];
      for (const name of ['instantiate', 'instantiateStreaming', 'compile', 'compileStreaming']) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (source, ...rest) {
          const bytes = source instanceof ArrayBuffer || ArrayBuffer.isView(source);
          window.compiledFrom.push(
            bytes ? 'bytes' : name.endsWith('Streaming') ? 'stream' : 'code',
          );
          return original.call(this, source, ...rest);
        };
      }
    });
    const session = await page.context().newCDPSession(page);
    await session.send('Network.enable');
    const asked = [];
    session.on('Network.requestWillBeSent', ({request, initiator}) => {
      const name = new URL(request.url).pathname.slice(1) || 'index.html';
      // A request a script made waited for that script. The page's own waited for nothing: its
      // parser's, and its preload links, which under a security policy in a meta tag the
      // browser sends on the document's behalf ("about:client").
      const script = initiator.stack?.callFrames?.[0]?.url || initiator.url;
      const byScript = initiator.type === 'script' && script !== 'about:client';
      asked.push({name, by: byScript ? new URL(script).pathname : '/'});
    });
    await page.goto(suite.site.url);
    await firstFrame(page);

    // The service worker is the page's to register, and no part of the first screen.
    const scripts = asked.filter(
      ({name}) => /\.(m?js|wasm)$/.test(name) && name !== 'service-worker.js',
    );
    const names = scripts.map(({name}) => name).sort();
    assert.deepEqual(names, [...new Set(names)], 'a file fetched twice: its preload was not used');
    const modules = readdirSync(kSite).filter((name) => name.endsWith('.mjs'));
    assert.deepEqual(names, [...modules, 'quarvel.js', 'quarvel.wasm'].sort());
    for (const {name, by} of scripts) {
      assert.equal(by, '/', `${name} waited for another file before it was asked for`);
    }
    const compiledFrom = await page.evaluate(() => window.compiledFrom);
    assert.ok(
      compiledFrom.includes('stream') && !compiledFrom.includes('bytes'),
      compiledFrom.join(),
    );
    await page.close();
  });
});

describe('the built site', () => {
  test('has a brotli and a gzip copy of each text file and the module, and they hold it', () => {
    const files = readdirSync(kSite).filter((name) => /\.(html|m?js|css|wasm)$/.test(name));
    assert.ok(files.includes('quarvel.wasm') && files.includes('index.html'));
    for (const name of files) {
      const body = readFileSync(join(kSite, name));
      assert.ok(brotliDecompressSync(readFileSync(join(kSite, name + '.br'))).equals(body), name);
      assert.ok(gunzipSync(readFileSync(join(kSite, name + '.gz'))).equals(body), name);
    }
  });
});
