// The browser the web tests and the frame benchmark drive: Debian's chromium (or $CHROMIUM), headless,
// with WebGL 2 on its software renderer, and a page in a phone's viewport with touch.

import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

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
