// Serves a built site folder on 127.0.0.1 (`make serve`, and the web tests' own server).
// A file's precompressed copy beside it (NAME.br, NAME.gz, as `make web` writes them) is sent
// instead when the browser takes that encoding.
// Usage: node scripts/serve-site.mjs FOLDER PORT
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
};

// Best first: brotli is the smaller.
const kEncodings = [
  {name: 'br', suffix: '.br'},
  {name: 'gzip', suffix: '.gz'},
];

// The path asked for inside `root`, or null for one that is malformed or leads outside it.
function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://host').pathname);
  } catch {
    return null;
  }
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  return file.startsWith(root + '/') && !file.includes('\0') ? file : null;
}

function acceptedEncodings(request) {
  const accepted = String(request.headers['accept-encoding'] || '')
    .split(',')
    .map((part) => part.trim().split(';')[0]);
  return kEncodings.filter(({name}) => accepted.includes(name));
}

// The body to send for `file`: its smallest copy the browser takes, with that encoding.
async function bodyFor(file, request) {
  for (const encoding of acceptedEncodings(request)) {
    try {
      return {body: await readFile(file + encoding.suffix), encoding: encoding.name};
    } catch {
      // No copy in this encoding: try the next, then the file itself.
    }
  }
  return {body: await readFile(file), encoding: null};
}

async function answer(root, request, response) {
  const file = fileFor(root, request.url);
  if (file === null) {
    response.writeHead(400).end();
    return;
  }
  let found;
  try {
    found = await bodyFor(file, request);
  } catch {
    response.writeHead(404).end();
    return;
  }
  const headers = {
    'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
    // What the page's loading progress counts against.
    'Content-Length': found.body.length,
    'Cache-Control': 'no-cache',
    Vary: 'Accept-Encoding',
  };
  if (found.encoding) headers['Content-Encoding'] = found.encoding;
  response.writeHead(200, headers);
  response.end(found.body);
}

// Resolves with the listening server; port 0 takes a free port (server.address().port).
export function serveSite(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => {
      // A client that went away mid-answer: nothing is left to tell it.
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  // A client that sends garbage or hangs up is that connection's end, never the server's.
  server.on('clientError', (_error, socket) => socket.destroy());
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  const server = await serveSite(folder, Number(port || 8080));
  console.log(`Quarvel: serving ${folder} at http://127.0.0.1:${server.address().port}/`);
}
