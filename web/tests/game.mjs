// The tests' hands on the page: open the game in the phone viewport, read its state dump, find and tap
// UI objects, drag a finger. Positions on the canvas are read from the game itself, never hard-coded.

import { phoneAtOne } from './browser.mjs';

// Opens `url` in a new page of `browser` (in the phone's viewport at one device pixel a CSS pixel unless
// `viewport` says otherwise) and waits for the game's first frame. `problems` collects every
// console error and uncaught page error, for the tests to check. `prepare(page)` runs before the page
// loads (to stub what the page calls).
export async function openGame(browser, url, { viewport = phoneAtOne, context, prepare } = {}) {
  const page = await (context ?? browser).newPage();
  await prepare?.(page);
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error')
      problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.reboundState && window.reboundState() !== null, { timeout: 60000 });
  return { page, problems };
}

export const state = (page) => page.evaluate(() => window.reboundState());

// Polls the state dump until `test(dump)` holds; returns that dump. Fails after `seconds` of real time,
// generous since a loaded machine's software GL may draw only a few frames a second.
export async function waitForState(page, test, what, seconds = 90) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const dump = await state(page);
    if (test(dump))
      return dump;
    if (Date.now() > end)
      throw new Error(`waited ${seconds} s for ${what}; last dump at frame ${dump?.frame}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

export const object = (dump, path) => dump.objects.find((o) => o.path === path);

// The first object holding a component of `type`, and that component.
export function find(dump, type) {
  const holder = dump.objects.find((o) => o.active && o.components?.[type]);
  return holder && { path: holder.path, position: holder.position, ...holder.components[type] };
}
export const component = (dump, path, type) => object(dump, path)?.components?.[type];

// The page point (CSS pixels) at the centre of the UI object at `path`.
export async function centreOf(page, path) {
  const point = await page.evaluate((p) => {
    const rect = window.reboundScreenRect(p);
    if (!rect)
      return null;
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left + (rect.x + rect.width / 2) * box.width, y: box.top + (rect.y + rect.height / 2) * box.height };
  }, path);
  if (!point)
    throw new Error(`no UI object ${path} on the canvas`);
  return point;
}

export async function tap(page, path) {
  const { x, y } = await centreOf(page, path);
  await page.touchscreen.tap(x, y);
}

// One finger: down at `from`, moved to `to` in `steps` moves an animation frame apart, then lifted.
// Points are fractions of the canvas from its top-left corner.
export async function drag(page, from, to, steps = 12) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const at = (p) => ({ x: box.left + p[0] * box.width, y: box.top + p[1] * box.height });
  const start = at(from);
  await page.touchscreen.touchStart(start.x, start.y);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    const p = at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    await page.touchscreen.touchMove(p.x, p.y);
  }
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  await page.touchscreen.touchEnd();
}

// From the title to a match under way: PLAY, then TAP TO PLAY, then the countdown.
export async function startMatch(page) {
  await tap(page, 'UI/PlayButton');
  await waitForState(page, (d) => d.scene === 'game' && object(d, 'UI/StartPanel')?.active, 'the start panel');
  await tap(page, 'UI/StartPanel/StartButton');
  return waitForState(page, (d) => find(d, 'GameManager')?.stopGame === false && find(d, 'Ball')?.inPlayer,
                      'play to start with the ball in the player\'s hands', 60);
}
