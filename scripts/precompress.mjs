// Writes a brotli (NAME.br) and a gzip (NAME.gz) copy beside each file of a built site that
// compresses, at the best ratio, so that a server sends the page in about a quarter of its
// bytes without compressing at every request.
// Usage: node scripts/precompress.mjs FOLDER
import {readdir, readFile, writeFile} from 'node:fs/promises';
import {extname, join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const kText = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.svg']);
const kBinary = new Set(['.wasm']);

async function precompress(file, mode) {
  const body = await readFile(file);
  const brotli = brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_MODE]: mode,
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
  await writeFile(file + '.br', brotli);
  await writeFile(file + '.gz', gzipSync(body, {level: 9}));
}

const folder = process.argv[2];
for (const entry of await readdir(folder, {withFileTypes: true})) {
  if (!entry.isFile()) continue;
  const extension = extname(entry.name);
  if (kText.has(extension)) {
    await precompress(join(folder, entry.name), constants.BROTLI_MODE_TEXT);
  } else if (kBinary.has(extension)) {
    await precompress(join(folder, entry.name), constants.BROTLI_MODE_GENERIC);
  }
}
