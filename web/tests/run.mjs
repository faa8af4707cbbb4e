// Runs the browser tests (*.test.mjs beside this file) against a web build folder, or skips them with one
// line where the browser cannot start (exit status 77, which ctest reports as skipped).
//
//   node web/tests/run.mjs [BUILD_FOLDER]        default: build/web; REBOUND_WEB_DIR says the same

import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const folder = resolve(process.argv[2] ?? process.env.REBOUND_WEB_DIR ?? join(here, '../../build/web'));

try {
  const browser = await launch();
  await browser.close();
} catch (error) {
  console.log(`web tests skipped: the browser cannot start (${error.message.split('\n')[0]})`);
  process.exit(77);
}

const files = readdirSync(here).filter((name) => name.endsWith('.test.mjs')).map((name) => join(here, name));
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...files], {
  stdio: 'inherit',
  env: { ...process.env, REBOUND_WEB_DIR: folder },
});
process.exit(run.status ?? 1);
