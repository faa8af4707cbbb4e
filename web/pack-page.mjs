// Packs a web build's page once the program has linked: writes its service worker (the template with this
// build's version and the files it keeps for offline play) and, for every file but the icons, a brotli
// (.br) and a gzip (.gz) copy that web/serve.mjs sends to browsers that take them.
//
//   node web/pack-page.mjs SERVICE_WORKER_TEMPLATE BUILD_FOLDER

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

// What the page needs to start and play, in the order the worker fetches it.
const offlineFiles = ['index.html', 'page.css', 'page.js', 'manifest.webmanifest', 'icon-192.png',
  'icon-512.png', 'rebound.js', 'rebound.wasm', 'rebound.data'];
// PNG is compressed already.
const compressedFiles = [...offlineFiles.filter((name) => !name.endsWith('.png')), 'sw.js'];

const [template, folder] = process.argv.slice(2);
if (!template || !folder) {
  console.error('usage: node web/pack-page.mjs SERVICE_WORKER_TEMPLATE BUILD_FOLDER');
  process.exit(2);
}

const hash = createHash('sha256');
for (const name of offlineFiles) {
  hash.update(`${name}\n`);
  hash.update(readFileSync(join(folder, name)));
}
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(template, 'utf8')
  .replace("'@VERSION@'", `'${version}'`)
  .replace("'@FILES@'", JSON.stringify(offlineFiles));
writeFileSync(join(folder, 'sw.js'), worker);

for (const name of compressedFiles) {
  const body = readFileSync(join(folder, name));
  writeFileSync(join(folder, `${name}.br`), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
  writeFileSync(join(folder, `${name}.gz`), gzipSync(body, { level: 9 }));
}
console.log(`page packed: service worker ${version}, ${compressedFiles.length} files compressed`);
