// The web build's frame benchmark: a 60-second autoplay match in headless Chromium at 540 x 960 (device
// scale 1, the desktop window's default size), timing every animation frame's callback, which runs one
// frame of the game: its events, the world's frame and the GL calls of its drawing. The GL work itself
// runs in the browser's GPU process (software GL here) and is not in the figure.
//
//   node web/tests/frame-bench.mjs [BUILD_FOLDER] [--size WxH] [--scale N]
//       prints the median, quartiles and frames per second, and the drawing buffer's size; --size and
//       --scale set the viewport in CSS pixels and its device pixels per CSS pixel (a phone: 393x852, 3)
//
// The match is the one bench/ measures natively: the game scene, seed 7, the first regular level.

import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './browser.mjs';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const folder = resolve(args[0] && !args[0].startsWith('--') ? args[0] : join(here, '../../build/web'));
const [width, height] = option('--size', '540x960').split('x').map(Number);
const scale = Number(option('--scale', '1'));
const seconds = 64; // the start panel (2 s), the countdown (2 s) and 60 s of play, in real (and game) time

const server = await serve(folder);
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  // Times each animation frame callback the page asks for.
  await page.evaluateOnNewDocument(() => {
    window.frameTimes = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((now) => {
      const begin = performance.now();
      callback(now);
      window.frameTimes.push(performance.now() - begin);
    });
  });
  const query = '?scene=game&autoplay&seed=7&pref=tutNum=5&pref=lvlCount=1';
  await page.goto(`http://127.0.0.1:${server.address().port}/${query}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.reboundState() !== null, { timeout: 60000 });
  await page.evaluate(() => { window.frameTimes = []; });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const times = (await page.evaluate(() => window.frameTimes)).sort((a, b) => a - b);
  const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  console.log(`viewport ${width} x ${height} at ${scale}: drawing buffer ${buffer[0]} x ${buffer[1]} at the end`);
  console.log(`animation frames: ${times.length} in ${seconds.toFixed(1)} s (${(times.length / seconds).toFixed(1)} per second)`);
  console.log(`time in the frame: median ${at(0.5).toFixed(2)} ms, quartiles ${at(0.25).toFixed(2)} / ${at(0.75).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms`);
} finally {
  await browser.close();
  server.close();
}
