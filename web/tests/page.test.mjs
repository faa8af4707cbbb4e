// The web build in a real browser, as a phone player meets it: a 393 x 852 viewport, touch; the first test
// at the phone's 3 device pixels a CSS pixel, the others at one. Each test opens the page in a fresh
// browser profile, so its IndexedDB starts empty.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { phone, testBrowser } from './browser.mjs';
import { component, drag, find, object, openGame, startMatch, state, tap, waitForState } from './game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const shared = testBrowser(process.env.REBOUND_WEB_DIR);
const { profile } = shared;

// Notes the game's frame at the moment the loading screen goes (null when the game had not run yet).
const watchLoadingScreen = (page) => page.evaluateOnNewDocument(() => {
  document.addEventListener('DOMContentLoaded', () => {
    const loading = document.getElementById('loading');
    if (!loading)
      return; // not the game's page
    new MutationObserver(() => {
      if (loading.hidden && !('loadingGoneAt' in window))
        window.loadingGoneAt = window.reboundState()?.frame ?? null;
    }).observe(loading, { attributes: true });
  });
});

test('the title loads full screen at 3 device pixels a CSS pixel, and a tap on PLAY enters the game', async () => {
  const { page, problems } = await openGame(shared.browser, shared.base,
                                            { context: await profile(), viewport: phone, prepare: watchLoadingScreen });
  await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 60000 });
  const dump = await state(page);
  assert.equal(dump.scene, 'title');
  assert.equal(component(dump, 'UI/Title', 'Text').text, 'REBOUND');
  assert.ok(object(dump, 'UI/PlayButton').active);
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { css: [canvas.clientWidth, canvas.clientHeight], pixels: [canvas.width, canvas.height],
             scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
             loadingGoneAt: window.loadingGoneAt };
  });
  assert.deepEqual(layout.css, [393, 852]);
  const size = await page.evaluate(() => window.reboundDrawingSize());
  assert.equal(size.top, 2); // at most 2 pixels a CSS pixel, however fine the screen
  assert.deepEqual(layout.pixels, [393 * size.ratio, 852 * size.ratio]);
  assert.deepEqual(layout.scroll, [393, 852]); // nothing to scroll
  assert.ok(layout.loadingGoneAt >= 1, `the loading screen stays until the title's first frame is drawn (gone at frame ${layout.loadingGoneAt})`);
  await waitForState(page, (d) => d.frame > dump.frame + 10, 'ten more frames');
  await tap(page, 'UI/PlayButton');
  await waitForState(page, (d) => d.scene === 'game', 'the game scene');
  assert.deepEqual(problems, []);
});

test('a tap on PLAY enters the game, and a touch drag and release throws the ball', async () => {
  const { page, problems } = await openGame(shared.browser, shared.base, { context: await profile() });
  const held = await startMatch(page);
  const ball = find(held, 'Ball');
  // Press below the player, drag up the pitch toward the opponent, let go.
  await drag(page, [0.5, 0.75], [0.45, 0.3]);
  const thrown = await waitForState(page, (d) => !find(d, 'Ball').inPlayer, 'the ball to leave the player', 20);
  const flying = await waitForState(page, (d) => find(d, 'Ball').position[2] > ball.position[2] + 1,
                                    'the ball to fly up the pitch', 20);
  assert.ok(thrown.frame <= flying.frame);
  assert.deepEqual(problems, []);
});

test('a touch match reaches a goal, and the dump shows it', async () => {
  const { page, problems } = await openGame(shared.browser, shared.base, { context: await profile() });
  await startMatch(page);
  const end = Date.now() + 150000;
  let dump = await state(page);
  const goals = (d) => find(d, 'GameManager').scorePlayer + find(d, 'GameManager').scoreEnemy;
  for (let aim = 0; goals(dump) === 0; aim = (aim + 1) % 5) {
    assert.ok(Date.now() < end, `no goal by frame ${dump.frame}`);
    if (find(dump, 'Ball')?.inPlayer)
      await drag(page, [0.5, 0.75], [0.3 + 0.1 * aim, 0.12], 8); // at the goal, a little wider each time
    await new Promise((resolve) => setTimeout(resolve, 200));
    dump = await state(page);
  }
  const manager = find(dump, 'GameManager');
  assert.equal(goals(dump), 1);
  assert.match(component(dump, 'UI/TopBar/ScorePlayer', 'Text').text, new RegExp(`^${manager.scorePlayer}$`));
  assert.match(component(dump, 'UI/TopBar/ScoreEnemy', 'Text').text, new RegExp(`^${manager.scoreEnemy}$`));
  assert.deepEqual(problems, []);
});

test('a reload keeps the saved progress', async () => {
  const context = await profile();
  const { page } = await openGame(shared.browser, `${shared.base}?pref=tutNum=5&pref=lvlNum=4`, { context });
  const first = await state(page);
  assert.equal(first.prefs.lvlNum, 4);
  // The store reaches IndexedDB a moment after its commit; the page's own reload, without the prefs.
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.goto(shared.base, { waitUntil: 'load' });
  const again = await waitForState(page, (d) => d !== null, 'the game after the reload');
  assert.equal(again.prefs.lvlNum, 4);
  assert.equal(again.prefs.tutNum, 5);
});

test('a damaged store is set aside and play starts from the defaults', async () => {
  const context = await profile();
  const { page } = await openGame(shared.browser, `${shared.base}?pref=lvlNum=4`, { context });
  await new Promise((resolve) => setTimeout(resolve, 500));
  // Garbage where the store was, kept in IndexedDB as a crashed write might have left it.
  await page.evaluate(() => new Promise((resolve) => {
    Module.FS.writeFile('/store/progress.db', 'not a database at all, but long enough to look like one......');
    Module.FS.syncfs(false, resolve);
  }));
  await page.goto(shared.base, { waitUntil: 'load' });
  const dump = await waitForState(page, (d) => d !== null, 'the game after the reload');
  assert.equal(dump.prefs.lvlNum, undefined);
  const files = await page.evaluate(() => Module.FS.readdir('/store'));
  assert.ok(files.includes('progress.db.damaged-1'), `store folder holds ${files}`);
  // The player is told, on the title, where the old file was kept.
  const told = await waitForState(page, (d) => object(d, 'UI/ProgressNotice/Notice/Card')?.active,
                                  'the progress notice');
  const words = component(told, 'UI/ProgressNotice/Notice/Card/Message', 'Text').text.replace(/\s/g, '');
  assert.ok(words.includes('/store/progress.db.damaged-1'), `the notice reads ${words}`);
  // The set-aside file and the new store are both kept across one more reload.
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.goto(shared.base, { waitUntil: 'load' });
  await waitForState(page, (d) => d !== null, 'the game after the second reload');
  const kept = await page.evaluate(() => Module.FS.readdir('/store'));
  assert.ok(kept.includes('progress.db.damaged-1') && kept.includes('progress.db'), `store folder holds ${kept}`);
  assert.equal(object(await state(page), 'UI/ProgressNotice'), undefined, 'told once: nothing to tell now');
});

// How far apart two pictures are: the mean difference of their channels (0..1) once both are scaled down
// to an eighth, so that what is compared is the layout, not the two renderers' edges.
function difference(page, a, b) {
  return page.evaluate(async (first, second) => {
    const shrink = async (base64) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(Math.round(image.width / 8), Math.round(image.height / 8));
      const context = canvas.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    const [x, y] = [await shrink(first), await shrink(second)];
    if (x.length !== y.length)
      return 1;
    let sum = 0;
    for (let i = 0; i < x.length; ++i)
      sum += Math.abs(x[i] - y[i]);
    return sum / x.length / 255;
  }, a.toString('base64'), b.toString('base64'));
}

test('screenshots at two sizes show the desktop\'s layout', async (t) => {
  const native = process.env.REBOUND_NATIVE;
  if (!native || !existsSync(native))
    return t.skip(`no desktop build at ${native} to compare with`);
  const shots = join(process.env.REBOUND_WEB_DIR, 'screenshots');
  mkdirSync(shots, { recursive: true });
  const scratch = mkdtempSync(join(tmpdir(), 'rebound-shots-'));
  for (const [width, height] of [[393, 852], [540, 960]]) {
    const { page, problems } = await openGame(shared.browser, shared.base, {
      context: await profile(), viewport: { width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
    });
    // A second of the title, as the desktop's 60 frames: by game time, however fast the machine draws.
    await waitForState(page, (d) => d.time >= 1.0, 'a second of the title', 120);
    const web = await page.screenshot({ path: join(shots, `web-${width}x${height}.png`) });
    const desktopFile = join(shots, `desktop-${width}x${height}.png`);
    const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', native,
      '--data', join(here, '../../assets'), '--save', join(scratch, 'store.db'), '--size', `${width}x${height}`,
      '--frames', '60', '--screenshot', desktopFile], {
      env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', XDG_DATA_HOME: scratch }, encoding: 'utf8', timeout: 120000,
    });
    assert.equal(run.status, 0, `the desktop screenshot: ${run.stderr}`);
    const apart = await difference(page, web, readFileSync(desktopFile));
    assert.ok(apart < 0.04, `the page at ${width}x${height} differs from the desktop by ${apart.toFixed(3)}`);
    assert.deepEqual(problems, []);
  }
});
