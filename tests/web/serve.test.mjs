// The site's server (`make serve`, and these tests' own) answers every request and goes on
// serving: malformed addresses, paths out of its folder, missing files, garbage and clients
// that go away mid-answer.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {connect} from 'node:net';
import {join} from 'node:path';
import {after, before, describe, it} from 'node:test';

import {serveSite} from '../../scripts/serve-site.mjs';
import {kSite} from './harness.mjs';

// Sends `text` as it is and resolves with the answer's status line ('' when the server
// closed without one).
function rawRequest(port, text) {
  return new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    let answer = '';
    socket.on('data', (data) => { answer += data.toString('latin1'); });
    socket.on('close', () => done(answer.split('\r\n')[0]));
    socket.on('error', fail);
  });
}

const get = (path) => `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`;

describe('the site server', () => {
  let server;
  let port;
  before(async () => {
    server = await serveSite(kSite, 0);
    port = server.address().port;
  });
  after(() => new Promise((done) => server.close(done)));

  it('answers each malformed or refused request with its status', async () => {
    const cases = [
      [get('/%E0%A4%A'), 400],                   // not UTF-8 when decoded
      [get('/index.html%00.js'), 400],          // a NUL in the path
      [get('/..%2F..%2Fetc%2Fpasswd'), 403],     // out of the folder
      [get('/no-such-file.js'), 404],
      [get('/index.html/'), 404],                // a file taken for a folder
      ['POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n', 405],
      ['NOT HTTP AT ALL\r\n\r\n', null],         // no answer, the connection closed
    ];
    for (const [request, status] of cases) {
      const line = await rawRequest(port, request);
      if (status === null) assert.equal(line, '', request);
      else assert.match(line, new RegExp(`^HTTP/1\\.1 ${status} `), request);
    }
  });

  it('lets clients go away mid-answer and goes on serving', async () => {
    await Promise.all(Array.from({length: 20}, () => new Promise((done) => {
      const socket = connect(port, '127.0.0.1', () => {
        socket.write(get('/quarvel.wasm'));
        socket.once('data', () => socket.destroy());
        setTimeout(() => socket.destroy(), 5);
      });
      socket.on('close', done);
      socket.on('error', () => {});
    })));
    const response = await fetch(`http://127.0.0.1:${port}/`);
    assert.equal(response.status, 200);
    assert.equal(await response.text(), await readFile(join(kSite, 'index.html'), 'utf8'));
  });
});
