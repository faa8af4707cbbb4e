// The page as a phone app: installable, playable offline, polite to the phone when hidden, buzzing the
// vibrator, drawing at a capped and stepped size, and light to load on a slow network. Pages open at one
// device pixel a CSS pixel but where the drawing size's cap is the point.

import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { phone, phoneAtOne, testBrowser } from './browser.mjs';
import { serve } from '../serve.mjs';
import { centreOf, drag, find, object, openGame, startMatch, state, tap, waitForState } from './game.mjs';

const folder = process.env.REBOUND_WEB_DIR;
const flat = phoneAtOne;
const shared = testBrowser(folder);
const { profile } = shared;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Resolves to the name of the one cache the page's service worker keeps, once that holds every file of
// its build (and, given `name`, is that cache).
function keptForOffline(page, name = null) {
  return page.waitForFunction(async (wanted) => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration?.active || !navigator.serviceWorker.controller)
      return false;
    const names = await caches.keys();
    return names.length === 1 && (!wanted || names[0] === wanted) &&
           (await (await caches.open(names[0])).keys()).length === 9 && names[0];
  }, { timeout: 60000, polling: 200 }, name).then((handle) => handle.jsonValue());
}

// A server of its own for a test that takes it down or changes its files, and a way to stop it at once.
async function ownServer(root) {
  const own = await serve(root);
  return { url: `http://127.0.0.1:${own.address().port}/`, stop: () => { own.closeAllConnections(); own.close(); } };
}

test('the page is installable: Chromium finds no fault in its manifest, icons and worker', async () => {
  // Not in a fresh browser context: those are incognito, where nothing installs.
  const { page, problems } = await openGame(shared.browser, shared.base, { viewport: flat });
  await keptForOffline(page);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'standalone');
  assert.deepEqual(parsed.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  // The icons are real pictures of the size they claim.
  for (const size of [192, 512]) {
    const drawn = await page.evaluate(async (s) => {
      const image = await createImageBitmap(await (await fetch(`icon-${s}.png`)).blob());
      return [image.width, image.height];
    }, size);
    assert.deepEqual(drawn, [size, size]);
  }
  await page.close();
  assert.deepEqual(problems, []);
});

test('with the server gone a reload reaches the title and plays', async () => {
  const own = await ownServer(folder);
  try {
    const { page, problems } = await openGame(shared.browser, own.url, { viewport: flat, context: await profile() });
    await keptForOffline(page);
    own.stop();
    await page.reload({ waitUntil: 'load' });
    const dump = await waitForState(page, (d) => d !== null, 'the title offline', 60);
    assert.equal(dump.scene, 'title');
    await startMatch(page);
    assert.deepEqual(problems, []);
  } finally {
    own.stop();
  }
});

test('a new build replaces the old one at the next visit, and the old cache goes', async () => {
  const root = mkdtempSync(join(tmpdir(), 'rebound-build-'));
  const own = await ownServer(root);
  try {
    cpSync(folder, root, { recursive: true, filter: (path) => !path.includes('/CMakeFiles') && !path.endsWith('.gz') });
    const context = await profile();
    const { page } = await openGame(shared.browser, own.url, { viewport: flat, context });
    const first = await keptForOffline(page);
    // The next build: another page and its worker (the server sends them as they are now).
    for (const name of ['index.html', 'sw.js'])
      rmSync(join(root, `${name}.br`));
    const html = readFileSync(join(root, 'index.html'), 'utf8');
    writeFileSync(join(root, 'index.html'), html.replace('<title>Rebound Duel</title>', '<title>Rebound Duel, next</title>'));
    const worker = readFileSync(join(root, 'sw.js'), 'utf8');
    writeFileSync(join(root, 'sw.js'), worker.replace(/const version = '[^']*'/, "const version = 'next'"));
    await page.reload({ waitUntil: 'load' }); // the browser finds the new worker, which takes over
    assert.equal(await keptForOffline(page, 'rebound-next'), 'rebound-next');
    await page.reload({ waitUntil: 'load' });
    assert.equal(await page.title(), 'Rebound Duel, next');
    assert.notEqual(first, 'rebound-next');
  } finally {
    own.stop();
    rmSync(root, { recursive: true, force: true });
  }
});

test('the sound device opens at the first touch, and the sound starts', async () => {
  const context = await profile();
  const page = await context.newPage();
  await page.emulate({ viewport: flat, userAgent: await shared.browser.userAgent() });
  // Read without puppeteer's evaluate, which would count as the player's gesture itself.
  const cdp = await page.createCDPSession();
  const peek = async (expression) =>
    (await cdp.send('Runtime.evaluate', { expression, userGesture: false, returnByValue: true })).result.value;
  await page.goto(shared.base, { waitUntil: 'load' });
  const end = Date.now() + 60000;
  while (!(await peek('!!(window.reboundState && window.reboundState() !== null)'))) {
    assert.ok(Date.now() < end, 'the game running');
    await pause(100);
  }
  await pause(500);
  assert.equal(await peek('!!(Module.SDL2 && Module.SDL2.audioContext)'), false,
               'no sound device before the touch, when the page could not play it');
  await page.touchscreen.tap(200, 400);
  await pause(300);
  assert.equal(await peek('Module.SDL2.audioContext.state'), 'running');
  await context.close();
});

// The title theme spreads its pad chords and hats between the speakers: once the sound runs, the page's
// audio buffers have two channels that differ.
test('the sound plays in stereo', async () => {
  const context = await profile();
  const page = await context.newPage();
  await page.emulate({ viewport: flat, userAgent: await shared.browser.userAgent() });
  await page.goto(shared.base, { waitUntil: 'load' });
  await page.waitForFunction(() => window.reboundState?.() != null, { timeout: 60000 });
  await page.touchscreen.tap(200, 400);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running' && Module.SDL2.audio?.scriptProcessorNode,
    { timeout: 10000 });
  await page.evaluate(() => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const fill = node.onaudioprocess;
    window.heard = { buffers: 0, channels: 0, loudest: 0, widest: 0 };
    node.onaudioprocess = (event) => {
      fill(event);
      const out = event.outputBuffer;
      window.heard.buffers += 1;
      window.heard.channels = out.numberOfChannels;
      if (out.numberOfChannels < 2) return;
      const left = out.getChannelData(0), right = out.getChannelData(1);
      for (let i = 0; i < left.length; ++i) {
        window.heard.loudest = Math.max(window.heard.loudest, Math.abs(left[i]), Math.abs(right[i]));
        window.heard.widest = Math.max(window.heard.widest, Math.abs(left[i] - right[i]));
      }
    };
  });
  await page.waitForFunction(() => window.heard.buffers >= 40, { timeout: 30000 });
  const heard = await page.evaluate(() => window.heard);
  assert.equal(heard.channels, 2);
  assert.ok(heard.loudest > 0.01, `the title theme sounds (${heard.loudest})`);
  assert.ok(heard.widest > 0.001, `its speakers differ (${heard.widest})`);
  await context.close();
});

// The page's vibrator and wake locks, stubbed to watch what the game asks of them.
function watchPhone(page) {
  return page.evaluateOnNewDocument(() => {
    window.watched = { vibrations: [], locks: 0, released: 0 };
    navigator.vibrate = (pattern) => { window.watched.vibrations.push(pattern); return true; };
    Object.defineProperty(navigator, 'wakeLock', { value: {
      request: async () => {
        window.watched.locks += 1;
        const lock = new EventTarget();
        lock.release = async () => { window.watched.released += 1; };
        return lock;
      },
    } });
  });
}

test('hiding the page pauses the match, suspends the sound, writes the store and lets the screen sleep', async () => {
  const context = await profile();
  const { page: game, problems } = await openGame(shared.browser, shared.base, { viewport: flat, context, prepare: watchPhone });
  await game.evaluate(() => {
    const sync = Module.syncStore;
    window.watched.syncs = 0;
    Module.syncStore = () => { window.watched.syncs += 1; sync(); };
  });
  await startMatch(game);
  assert.equal(await game.evaluate(() => Module.SDL2.audioContext.state), 'running');
  assert.equal(await game.evaluate(() => window.watched.locks), 1, 'in play the screen stays awake');

  const other = await context.newPage();
  await other.bringToFront();
  assert.equal(await game.evaluate(() => document.visibilityState), 'hidden');
  // No frame runs while hidden: what the page did, it did as it hid.
  const away = await state(game);
  const match = find(away, 'GameManager');
  assert.equal(match.stopGame, true, `paused as the page hid (frame ${away.frame}, a goal under way: ${match.goal}, ` +
               `PAUSE shown: ${object(away, 'UI/PauseButton')?.active}, log: ${away.log.join(' / ')})`);
  assert.ok(object(away, 'UI/WinPanel/PausePanel').active);
  const watched = await game.evaluate(() => ({ sound: Module.SDL2.audioContext.state, ...window.watched }));
  assert.equal(watched.sound, 'suspended');
  assert.ok(watched.syncs >= 1, 'the store is copied to IndexedDB as the page hides');
  await pause(3000);
  await game.bringToFront();

  const back = await waitForState(game, (d) => d.frame > away.frame, 'a frame after the return');
  assert.ok(object(back, 'UI/WinPanel/PausePanel').active, 'the pause panel shows on return');
  const ran = find(away, 'GameManager').currenttime - find(back, 'GameManager').currenttime;
  assert.ok(ran < 0.5, `the match clock stood while hidden (${ran.toFixed(2)} s passed)`);
  await game.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  assert.equal(await game.evaluate(() => window.watched.released), 1, 'paused, the screen may sleep');
  await other.close();
  assert.deepEqual(problems, []);
});

test('the haptics reach the vibrator only with the vibration setting on', async () => {
  for (const [setting, felt] of [['vibrationOn=1', [40, 60, 40]], ['vibrationOn=0', undefined]]) {
    const context = await profile();
    const { page: game } = await openGame(shared.browser, `${shared.base}?pref=${setting}`, { viewport: flat, context, prepare: watchPhone });
    await startMatch(game);
    // The first drag of a held ball plays the success haptic (the game plays it whatever the setting).
    await drag(game, [0.5, 0.75], [0.45, 0.3]);
    await waitForState(game, (d) => !find(d, 'Ball').inPlayer, 'the throw', 20);
    await pause(300);
    const vibrations = await game.evaluate(() => window.watched.vibrations);
    assert.deepEqual(vibrations[0], felt, `${setting}: ${JSON.stringify(vibrations)}`);
    await context.close();
  }
});

const drawing = (page) => page.evaluate(() => ({ ...window.reboundDrawingSize(), buffer: [canvas.width, canvas.height],
                                                 css: [canvas.clientWidth, canvas.clientHeight] }));

// The browser's GL as a hardware GPU's, for the page's renderer check: the tests' own is software.
const likeAHardwareGpu = (page) => page.evaluateOnNewDocument(() => {
  const read = WebGL2RenderingContext.prototype.getParameter;
  WebGL2RenderingContext.prototype.getParameter = function (name) {
    return name === 0x9246 /* UNMASKED_RENDERER_WEBGL */ ? 'A hardware GPU' : read.call(this, name);
  };
});

test('the drawing buffer is capped at 2 pixels a CSS pixel, 1 with the battery saver, and taps land alike', async () => {
  const rects = [];
  for (const [query, top] of [['', 2], ['?pref=batterySaver=1', 1]]) {
    const { page, problems } = await openGame(shared.browser, `${shared.base}${query}`,
                                              { viewport: phone, context: await profile(), prepare: likeAHardwareGpu });
    const size = await drawing(page);
    assert.equal(size.top, top, query);
    assert.equal(size.ratio, top, `a hardware GPU starts at the top ratio ${query}`);
    assert.deepEqual(size.buffer, size.css.map((css) => Math.floor(css * size.ratio)), query);
    rects.push(await centreOf(page, 'UI/PlayButton'));
    assert.deepEqual(problems, []);
    await page.close();
  }
  assert.deepEqual(rects[0], rects[1], 'the layout follows the canvas, not its buffer');
});

test('on a software GL the drawing starts at its lowest step', async () => {
  const { page, problems } = await openGame(shared.browser, shared.base, { viewport: phone, context: await profile() });
  const size = await drawing(page);
  assert.equal(size.top, 2);
  assert.equal(size.ratio, 1, 'half the top ratio');
  assert.deepEqual(size.buffer, size.css.map((css) => Math.floor(css * size.ratio)));
  assert.deepEqual(problems, []);
});

test('a slowed processor steps the drawing size down, and the game still takes its taps', async () => {
  const { page, problems } = await openGame(shared.browser, shared.base,
                                            { viewport: flat, context: await profile(), prepare: likeAHardwareGpu });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 8 });
  // The throttle slows the page's own thread, but software GL draws in another process, so a fast idle
  // machine can keep time under it. A frame that also spends 30 ms of the page's thread misses its time
  // on any machine.
  await page.evaluate(() => {
    window.reboundTestBurn = true;
    const burn = () => {
      if (!window.reboundTestBurn) return;
      const end = performance.now() + 30;
      while (performance.now() < end);
      requestAnimationFrame(burn);
    };
    requestAnimationFrame(burn);
  });
  await page.waitForFunction(() => window.reboundDrawingSize().step > 0, { timeout: 60000, polling: 250 });
  await page.evaluate(() => { window.reboundTestBurn = false; });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const size = await drawing(page);
  assert.ok(size.ratio < size.top);
  assert.deepEqual(size.buffer, size.css.map((css) => Math.floor(css * size.ratio)));
  await tap(page, 'UI/PlayButton');
  await waitForState(page, (d) => d.scene === 'game', 'the game scene after a tap on the smaller buffer');
  assert.deepEqual(problems, []);
});

test('the first visit on a slow phone network: compressed files, and the time to the title', async () => {
  const context = await profile();
  const page = await context.newPage();
  await page.emulate({ viewport: flat, userAgent: await shared.browser.userAgent() });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  // 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips: a slow 4G connection.
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
  });
  const moved = new Map();
  const encodings = new Map();
  cdp.on('Network.responseReceived', ({ requestId, response }) =>
    encodings.set(requestId, [new URL(response.url).pathname, response.headers['content-encoding'] ?? response.headers['Content-Encoding']]));
  cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => moved.set(requestId, encodedDataLength));
  const start = Date.now();
  await page.goto(shared.base, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.reboundState?.()?.scene === 'title', { timeout: 60000, polling: 50 });
  const seconds = (Date.now() - start) / 1000;
  const bytes = [...moved.values()].reduce((sum, n) => sum + n, 0);
  console.log(`first load at 1.6 Mbit/s and 150 ms: the title after ${seconds.toFixed(2)} s, ${(bytes / 1000).toFixed(0)} kB moved (budget 5 s)`);
  const sent = Object.fromEntries([...encodings.values()]);
  for (const file of ['/rebound.wasm', '/rebound.data', '/rebound.js'])
    assert.equal(sent[file], 'br', `${file} comes compressed`);
  // What the budget allows at that speed, less four round trips before the downloads begin.
  assert.ok(bytes < (5 - 4 * 0.15) * 1.6e6 / 8, `${bytes} bytes moved`);
  await context.close();
});
