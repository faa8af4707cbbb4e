// Serves the page of a web build folder (build/web) over HTTP: only the page's own files, with the types
// a browser needs to stream the WebAssembly. Used by scripts/play-web and by the browser tests.
//
//   node web/serve.mjs build/web [--host 127.0.0.1] [--port 8080]     prints the address, serves until ^C

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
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
};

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
      const body = await readFile(join(folder, path));
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
      response.end(request.method === 'HEAD' ? undefined : body);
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
    // Every interface: the addresses a phone on the same network can open.
    const addresses = Object.values(networkInterfaces()).flat().filter((a) => a.family === 'IPv4' && !a.internal);
    for (const { address } of addresses)
      console.log(`serving ${folder} at http://${address}:${port}/`);
    console.log(`and at http://127.0.0.1:${port}/ on this machine`);
  } else {
    console.log(`serving ${folder} at http://${host}:${port}/`);
  }
}
