// Writes a brotli (NAME.br) and a gzip (NAME.gz) copy beside each file named, at the best
// ratio, so that a server sends the page in about a fifth of its bytes without compressing at
// every request. The build names the site's files that compress (text and the module).
// Usage: node scripts/precompress.mjs FILE...
import {readFile, writeFile} from 'node:fs/promises';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

async function precompress(file) {
  const body = await readFile(file);
  const brotli = brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_MODE]: file.endsWith('.wasm')
        ? constants.BROTLI_MODE_GENERIC
        : constants.BROTLI_MODE_TEXT,
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
  await writeFile(file + '.br', brotli);
  await writeFile(file + '.gz', gzipSync(body, {level: 9}));
}

await Promise.all(process.argv.slice(2).map(precompress));
