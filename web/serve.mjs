// Serves the page of a web build folder (build/web) over HTTP: only the page's own files, with the types
// a browser needs to stream the WebAssembly, each sent as the brotli or gzip copy the build made beside it
// when the browser takes that encoding. Used by scripts/play-web and by the browser tests.
//
//   node web/serve.mjs build/web [--host 127.0.0.1] [--port 8080]     prints the address, serves until ^C

import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  'index.html': 'text/html; charset=utf-8',
  'page.css': 'text/css; charset=utf-8',
  'page.js': 'text/javascript; charset=utf-8',
  'rebound.js': 'text/javascript; charset=utf-8',
  'rebound.wasm': 'application/wasm',
  'rebound.data': 'application/octet-stream',
  'manifest.webmanifest': 'application/manifest+json',
  'sw.js': 'text/javascript; charset=utf-8',
  'icon-192.png': 'image/png',
  'icon-512.png': 'image/png',
};

// The encodings a request takes, best first, by its Accept-Encoding (a q of 0 refuses one).
function encodings(header = '') {
  const taken = new Set();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
    if (!q || Number(q[1]) > 0)
      taken.add(name);
  }
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => taken.has(name));
}

// The file to send for `path`: its best compressed copy the request takes, else the file itself, with
// a tag that changes whenever the file does (the service worker asks with it, and gets a 304 for a file
// the browser holds already).
async function body(folder, path, accepted) {
  const read = async (file, encoding) => {
    const { size, mtimeMs } = await stat(file);
    return { data: await readFile(file), encoding, tag: `W/"${size}-${Math.floor(mtimeMs)}${encoding ? `-${encoding}` : ''}"` };
  };
  for (const [encoding, suffix] of encodings(accepted)) {
    try {
      return await read(join(folder, path + suffix), encoding);
    } catch {
      // no such copy: the next encoding, or the file itself
    }
  }
  return read(join(folder, path));
}

// Starts serving `folder`; resolves to the server once it listens (port 0: any free port).
export function serve(folder, { host = '127.0.0.1', port = 0 } = {}) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://page').pathname.slice(1) || 'index.html';
    const type = types[path];
    if (!type || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    try {
      const { data, encoding, tag } = await body(folder, path, request.headers['accept-encoding']);
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding', 'ETag': tag };
      if (encoding)
        headers['Content-Encoding'] = encoding;
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = data.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : data);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end(`${path} is not built\n`);
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const folder = args[0];
  if (!folder || folder.startsWith('--')) {
    console.error('usage: node web/serve.mjs BUILD_FOLDER [--host HOST] [--port PORT]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  const server = await serve(folder, { host, port: Number(option('--port', '8080')) });
  const { port } = server.address();
  if (host === '0.0.0.0') {
    // Every interface: the addresses a phone on the same network can open, each as a QR code for the
    // phone's camera where Debian's qrencode is there to draw one.
    const addresses = Object.values(networkInterfaces()).flat().filter((a) => a.family === 'IPv4' && !a.internal);
    for (const { address } of addresses) {
      const url = `http://${address}:${port}/`;
      console.log(`serving ${folder} at ${url}`);
      const code = spawnSync('qrencode', ['-t', process.stdout.isTTY ? 'ANSIUTF8' : 'UTF8', '-m', '2', url], { encoding: 'utf8' });
      if (code.status === 0)
        console.log(code.stdout);
      else
        console.log('(install qrencode, or run scripts/setup-web, to see this address as a QR code)');
    }
    console.log(`and at http://127.0.0.1:${port}/ on this machine`);
  } else {
    console.log(`serving ${folder} at http://${host}:${port}/`);
  }
}
