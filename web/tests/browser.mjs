// The browser the web tests and the frame benchmark drive: Debian's chromium (or $CHROMIUM), headless,
// with WebGL 2 on its software renderer, and a page in a phone's viewport with touch.

import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { after, afterEach, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

// A phone held upright: 393 x 852 CSS pixels at 3 device pixels each, touch, mobile.
export const phone = { width: 393, height: 852, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The same phone at one device pixel a CSS pixel. The page lays out, takes touches and plays alike at
// either ratio (touches reach the game as fractions of the canvas), and software GL draws a ninth of the
// pixels: the tests play here, and the one that checks the canvas's device pixels uses `phone`.
export const phoneAtOne = { ...phone, deviceScaleFactor: 1 };

export function findChromium() {
  if (process.env.CHROMIUM)
    return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (dir && existsSync(join(dir, name)))
        return join(dir, name);
  return null;
}

// Starts the browser; throws with one line when it cannot start.
export async function launch() {
  const executablePath = findChromium();
  if (!executablePath)
    throw new Error('no chromium on PATH (set CHROMIUM to a Chromium or Chrome)');
  const args = [
    '--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    // As on a phone: sound may start only from the player's touch, click or key.
    '--autoplay-policy=document-user-activation-required',
  ];
  // Chromium refuses to start as root inside its sandbox; only then is it turned off.
  if (process.getuid?.() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({ executablePath, args, headless: true, protocolTimeout: 120000, dumpio: !!process.env.REBOUND_BROWSER_LOG });
}

// One test file's browser and server of the web build in `folder`: both start before the file's first
// test and stop after its last. `browser` and `base` (the page's address) are set once they run.
// `profile()` gives the running test a fresh browser profile, its IndexedDB empty, closed when the test
// ends: a page left open goes on drawing the game, and would slow every later test.
export function testBrowser(folder) {
  let server;
  let profiles = [];
  const shared = {
    browser: null,
    base: null,
    async profile() {
      const context = await shared.browser.createBrowserContext();
      profiles.push(context);
      return context;
    },
  };
  before(async () => {
    server = await serve(folder);
    shared.base = `http://127.0.0.1:${server.address().port}/`;
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    server?.close();
  });
  // A test may have closed its profile itself.
  afterEach(async () => {
    await Promise.all(profiles.map((context) => context.close().catch(() => {})));
    profiles = [];
  });
  return shared;
}
