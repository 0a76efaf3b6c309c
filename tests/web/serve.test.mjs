// The site's own server: precompressed copies sent where the browser takes them, and no
// request, however broken, that stops it serving.
import assert from 'node:assert/strict';
import {mkdtemp, rm, writeFile} from 'node:fs/promises';
import {request as httpRequest} from 'node:http';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {brotliCompressSync, gunzipSync, gzipSync} from 'node:zlib';

import {serveSite} from '../../scripts/serve-site.mjs';

const kBody = 'export const kSize = 640;\n'.repeat(50);

// One request: resolves with status, headers and the raw (still encoded) body.
function get(port, path, headers = {}) {
  return new Promise((done, fail) => {
    const request = httpRequest({host: '127.0.0.1', port, path, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        done({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}),
      );
    });
    request.on('error', fail);
    request.end();
  });
}

// Raw bytes on a connection, which is then dropped at once.
function sendRawAndHangUp(port, bytes) {
  return new Promise((done) => {
    const socket = connect(port, '127.0.0.1', () => {
      socket.write(bytes);
      socket.destroy();
      done();
    });
    socket.on('error', done);
  });
}

describe('the site server', () => {
  let folder;
  let server;
  let port;
  before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'quarvel-serve-'));
    await writeFile(join(folder, 'page.js'), kBody);
    await writeFile(join(folder, 'page.js.br'), brotliCompressSync(kBody));
    await writeFile(join(folder, 'page.js.gz'), gzipSync(kBody));
    await writeFile(join(folder, 'plain.css'), 'body {}\n');
    server = await serveSite(folder, 0);
    port = server.address().port;
  });
  after(async () => {
    await new Promise((done) => server.close(done));
    await rm(folder, {recursive: true, force: true});
  });

  test('sends the best precompressed copy the browser takes, else the file', async () => {
    const cases = [
      {accept: 'gzip, deflate, br', encoding: 'br'},
      {accept: 'gzip', encoding: 'gzip'},
      {accept: 'br;q=1.0, gzip;q=0.8', encoding: 'br'},
      {accept: '', encoding: undefined},
    ];
    for (const {accept, encoding} of cases) {
      const response = await get(port, '/page.js', {'Accept-Encoding': accept});
      assert.equal(response.status, 200, accept);
      assert.equal(response.headers['content-encoding'], encoding, accept);
      assert.equal(response.headers['content-type'], 'text/javascript; charset=utf-8');
      assert.equal(response.headers.vary, 'Accept-Encoding');
      const expected = {br: brotliCompressSync(kBody), gzip: gzipSync(kBody)}[encoding];
      if (encoding === 'gzip') assert.equal(gunzipSync(response.body).toString(), kBody);
      else if (encoding === 'br') assert.deepEqual(response.body, expected);
      else assert.equal(response.body.toString(), kBody);
    }
  });

  test('a file without copies is sent as it is, whatever the browser takes', async () => {
    const response = await get(port, '/plain.css', {'Accept-Encoding': 'br, gzip'});
    assert.equal(response.status, 200);
    assert.equal(response.headers['content-encoding'], undefined);
    assert.equal(response.body.toString(), 'body {}\n');
  });

  test('broken, hostile and abandoned requests are answered or dropped, and serving goes on', async () => {
    assert.equal((await get(port, '/%E0%A4%A')).status, 400);
    assert.equal((await get(port, '/page.js%00.br')).status, 400);
    assert.equal((await get(port, '/..%2f..%2fetc%2fpasswd')).status, 400);
    assert.equal((await get(port, '/missing.js')).status, 404);
    await sendRawAndHangUp(port, 'GET /page.js HTTP/1.1\r\nHost: x\r\n\r\n');
    await sendRawAndHangUp(port, '\x00\x01 not http at all\r\n\r\n');
    const response = await get(port, '/page.js');
    assert.equal(response.status, 200);
    assert.equal(response.body.toString(), kBody);
  });
});
