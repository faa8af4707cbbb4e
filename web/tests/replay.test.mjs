// Replays in the page: a match played by touch is kept in IndexedDB, watched with WATCH REPLAY and
// shared as a link; a new page opened from the link plays it and checks it exact, and the desktop plays
// the same text from a file. A link that cannot be played says so and the game plays instead.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { testBrowser } from './browser.mjs';
import { drag, find, object, openGame, startMatch, state, tap, waitForState } from './game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const shared = testBrowser(process.env.REBOUND_WEB_DIR);
const { profile } = shared;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const readFile = (page, path) => page.evaluate((p) => Module.FS.readFile(p, { encoding: 'utf8' }), path);
const linkOf = (text) => `#replay=${deflateRawSync(Buffer.from(text)).toString('base64url')}`;

// The console's lines from now on.
function consoleLines(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  return lines;
}

// Both result panels' WATCH REPLAY; the one on screen, if any.
const watchButtons = ['UI/WinPanel/WinP/WatchReplay', 'UI/WinPanel/LoseP/WatchReplay'];
const watchButton = (page) => page.evaluate((paths) => paths.find((p) => window.reboundScreenRect(p)), watchButtons);

// Throws at the goal until a result panel offers WATCH REPLAY: a first-to-one level ends at the first
// goal, though a won first part goes on to the second part; returns the button's path.
async function playToResult(page) {
  await startMatch(page);
  const end = Date.now() + 240000;
  for (let aim = 0; ; aim = (aim + 1) % 5) {
    const button = await watchButton(page);
    if (button)
      return button;
    const dump = await state(page);
    assert.ok(Date.now() < end, `no result panel by frame ${dump.frame}`);
    if (find(dump, 'Ball')?.inPlayer)
      await drag(page, [0.5, 0.75], [0.3 + 0.1 * aim, 0.12], 8);
    await sleep(200);
  }
}

// The newest replay the page keeps.
async function newestKept(page) {
  const names = await page.evaluate(() => Module.FS.readdir('/store/replays').filter((n) => n.endsWith('.replay')));
  assert.ok(names.length > 0, 'no replay kept');
  const name = `/store/replays/${names.sort().pop()}`;
  return { name, text: await readFile(page, name) };
}

async function waitForRect(page, path, seconds = 60) {
  await page.waitForFunction((p) => window.reboundScreenRect(p) !== null, { timeout: seconds * 1000 }, path);
}

test('a touch match is kept in IndexedDB, WATCH REPLAY shares it, and its link plays exact in a new page; the desktop plays it too', async (t) => {
  const context = await profile();
  const { page, problems } = await openGame(shared.browser, `${shared.base}?seed=5&pref=tutNum=5&pref=lvlCount=8`,
                                            { context });
  const lines = consoleLines(page);
  const button = await playToResult(page);
  const { name, text: kept } = await newestKept(page);
  assert.match(kept.split('\n')[0], /^\{"replay":\d+,/);

  await tap(page, button);
  await waitForRect(page, 'Playback/Share');
  await tap(page, 'Playback/Share');
  await page.waitForFunction(() => !document.getElementById('share').hidden, { timeout: 20000 });
  const link = await page.evaluate(() => document.getElementById('share-link').value);
  assert.ok(link.startsWith(`${shared.base}#replay=`), link.slice(0, 80));
  assert.equal(inflateRawSync(Buffer.from(link.split('#replay=')[1], 'base64url')).toString(), kept,
               'the link holds the replay the ring keeps');
  t.diagnostic(`the replay: ${kept.length} bytes, its link ${link.length} characters`);
  // Watching goes on under the panel to the end, checks, and goes back to the result panel.
  await page.waitForFunction((p) => window.reboundScreenRect(p) !== null, { timeout: 240000 }, button);
  assert.ok(lines.some((line) => /^WATCH REPLAY: exact: /.test(line)), lines.filter((l) => /REPLAY/.test(l)).join('\n'));

  // A reload finds the replay in IndexedDB.
  await page.goto(shared.base, { waitUntil: 'load' });
  await waitForState(page, (d) => d !== null, 'the game after the reload');
  assert.equal(await readFile(page, name), kept);
  assert.deepEqual(problems, []);

  // Someone else opens the link: the replay plays (at x4) and is checked at its end.
  const other = await openGame(shared.browser, link, { context: await profile() });
  await waitForRect(other.page, 'Playback/Speed3');
  await tap(other.page, 'Playback/Speed3');
  await other.page.waitForFunction(() => window.reboundReplayVerdict, { timeout: 300000 });
  const { verdict, exact } = await other.page.evaluate(() => window.reboundReplayVerdict);
  assert.ok(exact, verdict);
  assert.match(verdict, /^exact: \d+ frames, final state [0-9a-f]{16}, \d+ report lines$/);
  assert.deepEqual(other.problems, []);

  // The desktop takes the same text from a file and plays it through. Often to the same final state;
  // but the page's C library rounds some sines and arc tangents a last bit apart from the desktop's,
  // and where that reaches the state (a spinner's angle, turned through Euler angles each frame) the
  // desktop's check names the first frame that differs. Either way it is never refused, and never
  // "exact" on another state.
  const native = process.env.REBOUND_NATIVE;
  if (native && existsSync(native)) {
    const file = join(mkdtempSync(join(tmpdir(), 'rebound-replay-')), 'page.replay');
    writeFileSync(file, kept);
    const run = spawnSync(native, ['replay', '--headless', file, '--data', join(here, '../../assets')],
                          { encoding: 'utf8', timeout: 120000 });
    const last = run.stdout.trim().split('\n').pop();
    assert.ok(run.status === 0 || run.status === 1, `${run.stdout.slice(-400)}${run.stderr}`);
    if (run.status === 0)
      assert.equal(last, verdict);
    else
      assert.match(last, /^differs: the state first differs at frame \d+/);
    t.diagnostic(`the desktop: ${last}`);
  }
});

test('a link that cannot be played is said in one console line and a notice, and the game plays', async () => {
  // A short real replay, from the page's own --record.
  const recorder = await openGame(shared.browser, `${shared.base}?scene=game&seed=2&frames=30&record`,
                                  { context: await profile() });
  await recorder.page.waitForFunction(() => window.reboundEnded === 0, { timeout: 60000 });
  await recorder.page.waitForFunction(() => Module.FS.analyzePath('/store/recorded.replay').exists);
  const text = await readFile(recorder.page, '/store/recorded.replay');
  assert.ok(text.includes('"end":30'), text.slice(-200));

  const cases = [
    { name: 'not base64', fragment: '#replay=no*such!link', why: /not base64url/ },
    { name: 'not deflated', fragment: `#replay=${Buffer.from('plain words, not deflated').toString('base64url')}`,
      why: /does not inflate/ },
    { name: 'cut short', fragment: linkOf(text).slice(0, 60), why: /does not inflate|cut short/ },
    { name: 'another format', fragment: linkOf(text.replace(/^\{"replay":\d+/, '{"replay":1')), why: /format 1/ },
    { name: 'damaged', fragment: linkOf(text.replace(/"seed":\d+/, '"seed":77')), why: /damaged/ },
  ];
  for (const c of cases) {
    const lines = [];
    const { page, problems } = await openGame(shared.browser, `${shared.base}${c.fragment}`, {
      context: await profile(),
      prepare: (opening) => opening.on('console', (message) => lines.push(message.text())),
    });
    const said = lines.filter((line) => line.startsWith('rebound: the replay link: '));
    assert.equal(said.length, 1, `${c.name}: ${lines.join(' | ')}`);
    assert.match(said[0], c.why, c.name);
    const notice = await page.evaluate(() => {
      const shown = document.getElementById('notice');
      return shown.hidden ? null : shown.textContent;
    });
    assert.match(notice ?? '', /^This replay link cannot be played: /, c.name);
    assert.match(notice, c.why, c.name);
    // The game plays instead, from its title, and nothing was presented as a replay checked.
    await waitForState(page, (d) => d.scene === 'title' && d.frame > 5, `${c.name}: the title`);
    assert.equal(await page.evaluate(() => window.reboundReplayVerdict), undefined, c.name);
    assert.deepEqual(problems, [], c.name);
    await page.close();
  }
});
