// The page's side of the game: checks for WebGL 2, shows the loading bar while rebound.data downloads
// and until the game has drawn its first frame, starts rebound.js on the canvas once the loading screen
// is on show, and once the game draws registers the service worker that keeps the page for offline play
// (sw.js). For tools and tests: window.reboundState() returns the game's state
// dump (the JSON of a --dump line), window.reboundScreenRect(path) where a UI object is on the canvas (in
// fractions of it, from the top-left), window.reboundDrawingSize() the drawing buffer's ratio to the
// canvas ({ratio, top, step}), and window.reboundEnded the exit status once a run has ended.
//
// Replays: SHARE on a replay being watched makes a link that holds the replay itself, deflated and in
// base64url after #replay= (nothing is sent anywhere). A page opened from such a link watches it; once
// checked at its end, window.reboundReplayVerdict holds {verdict, exact}. A link that cannot be read is
// said in one console line and a notice, and the game plays as from a plain link.
'use strict';

const loading = document.getElementById('loading');
const fill = document.getElementById('loading-fill');
const message = document.getElementById('message');

function showMessage(text) {
  loading.hidden = true;
  message.textContent = text;
  message.hidden = false;
}

function hasWebGL2() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (error) {
    return false;
  }
}

// Registered once the game draws, so that its own downloads do not slow the first visit's.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || keepForOffline.done)
    return;
  keepForOffline.done = true;
  navigator.serviceWorker.register('sw.js').catch((error) =>
    console.warn(`rebound: this browser will not keep the game for offline play (${error.message})`));
}

// Emscripten reports the download as "Downloading data... (DONE/TOTAL)"; an empty status means running.
// The bar is full while the game sets itself up, and goes at its first frame (onFirstFrame).
function setStatus(text) {
  const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
  if (progress)
    fill.style.width = `${(100 * Number(progress[1])) / Math.max(Number(progress[2]), 1)}%`;
  if (text === '')
    fill.style.width = '100%';
}

function firstFrameDrawn() {
  loading.hidden = true;
  gameRuns = true;
  keepNoticeAWhile();
  keepForOffline();
}

// The program, its data and its script, asked for together once the loading screen has been painted:
// until then the page's own small files have the network to themselves, and the screen shows at once.
function startProgram() {
  for (const file of ['rebound.wasm', 'rebound.data']) {
    const link = document.createElement('link');
    link.rel = 'preload';
    link.href = file;
    link.as = 'fetch';
    if (file.endsWith('.wasm'))
      link.type = 'application/wasm';
    link.crossOrigin = 'anonymous';
    document.head.appendChild(link);
  }
  const script = document.createElement('script');
  script.src = 'rebound.js';
  script.onerror = () => showMessage('Rebound Duel could not be loaded. Check the connection and reload.');
  document.body.appendChild(script);
}

// The browser's paint timing tells when the first paint is on the screen; where it has none, two
// animation frames have passed it. A hidden page, which paints nothing, starts at once.
function afterFirstPaint(start) {
  let started = false;
  const once = () => {
    if (!started) {
      started = true;
      start();
    }
  };
  const paintTiming = 'PerformanceObserver' in window && PerformanceObserver.supportedEntryTypes &&
                      PerformanceObserver.supportedEntryTypes.includes('paint');
  if (document.visibilityState === 'hidden')
    once();
  else if (paintTiming)
    new PerformanceObserver((entries, observer) => {
      observer.disconnect();
      once();
    }).observe({ type: 'paint', buffered: true });
  else
    requestAnimationFrame(() => requestAnimationFrame(once));
  // A page hidden before its first paint starts when it shows, or after a second at the latest.
  setTimeout(once, 1000);
}

// A notice along the top of the page, over the game, until tapped or until the game has run a while
// (however long the download took).
const notice = document.getElementById('notice');
let gameRuns = false;
function keepNoticeAWhile() {
  clearTimeout(keepNoticeAWhile.timer);
  if (gameRuns && !notice.hidden)
    keepNoticeAWhile.timer = setTimeout(() => { notice.hidden = true; }, 10000);
}
function showNotice(text) {
  notice.textContent = text;
  notice.hidden = false;
  keepNoticeAWhile();
}
notice.addEventListener('click', () => { notice.hidden = true; });

const linkPrefix = '#replay=';

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The replay's text in a link's fragment; throws an Error saying what is wrong with the fragment.
async function replayInLink(fragment) {
  const data = fragment.slice(linkPrefix.length);
  if (data === '' || !/^[A-Za-z0-9_-]+$/.test(data) || data.length % 4 === 1)
    throw new Error('its fragment is not base64url');
  const binary = atob(data.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  try {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return await new Response(stream).text();
  } catch (error) {
    throw new Error('its fragment does not inflate (cut short, or not a replay\'s)');
  }
}

async function linkTo(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  return `${location.origin}${location.pathname}${linkPrefix}${toBase64Url(bytes)}`;
}

// SHARE: the link in a panel to copy (or hand to the phone's own sharing).
const sharePanel = document.getElementById('share');
const shareLink = document.getElementById('share-link');
async function shareReplay(text) {
  try {
    shareLink.value = await linkTo(text);
  } catch (error) {
    console.warn(`rebound: this browser cannot make a replay's link (${error.message})`);
    showNotice('This browser cannot make a link of the replay.');
    return;
  }
  document.getElementById('share-send').hidden = typeof navigator.share !== 'function';
  document.getElementById('share-state').textContent = `${Math.ceil(shareLink.value.length / 1024)} KB link`;
  sharePanel.hidden = false;
}
document.getElementById('share-copy').addEventListener('click', () => {
  const said = document.getElementById('share-state');
  navigator.clipboard.writeText(shareLink.value).then(() => { said.textContent = 'Copied'; }, () => {
    shareLink.select();
    said.textContent = 'Select and copy the link';
  });
});
document.getElementById('share-send').addEventListener('click', () => {
  navigator.share({ title: 'Rebound Duel replay', url: shareLink.value }).catch(() => {});
});
document.getElementById('share-close').addEventListener('click', () => { sharePanel.hidden = true; });

// A link pasted over the running game's address changes only the fragment: the page starts again on it.
window.addEventListener('hashchange', () => {
  if (location.hash.startsWith(linkPrefix))
    location.reload();
});

// Safari's own pinch gesture, which touch-action does not stop everywhere: the page never zooms.
document.addEventListener('gesturestart', (event) => event.preventDefault());

const needsWebGL2 = 'Rebound Duel needs WebGL 2, which this browser does not offer. ' +
                    'Try a recent Chrome, Firefox or Safari, or turn on hardware acceleration.';

// A browser without WebGL 2 at all is told at once. Whether one that has it will give a context is
// asked only if the game fails to start: making a context to find out costs the first visit a
// noticeable pause on a phone's processor.
if (typeof WebGL2RenderingContext === 'undefined') {
  showMessage(needsWebGL2);
} else {
  window.Module = {
    canvas: document.getElementById('canvas'),
    setStatus,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onFirstFrame: firstFrameDrawn,
    onRunEnd: (status) => { window.reboundEnded = status; },
    onExit: (status) => {
      window.reboundEnded = status;
      if (status !== 0)
        showMessage(hasWebGL2() ? 'Rebound Duel could not start in this browser. Reload the page to try again.'
                                : needsWebGL2);
    },
    onAbort: () => showMessage('Rebound Duel stopped on an error. Reload the page to play again.'),
    shareReplay,
    onReplayChecked: (verdict, exact) => { window.reboundReplayVerdict = { verdict, exact }; },
    onReplayRefused: (why) => showNotice(`This replay link cannot be played: ${why}. Playing the game instead.`),
    // BACK from a link's replay: the game, at the same address without the replay.
    onReplayBack: () => {
      history.replaceState(null, '', `${location.pathname}${location.search}`);
      location.reload();
    },
  };
  // Both read null until the program runs.
  window.reboundState = () => (Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._rebound_state_dump())) : null);
  window.reboundScreenRect = (path) =>
    (Module.calledRun ? JSON.parse(Module.ccall('rebound_screen_rect', 'string', ['string'], [path])) : null);
  window.reboundDrawingSize = () =>
    (Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._rebound_drawing_size())) : null);
  // A replay's link is read first: the program starts on the replay, or on the game if it is broken.
  if (!location.hash.startsWith(linkPrefix)) {
    afterFirstPaint(startProgram);
  } else {
    replayInLink(location.hash).then((text) => { Module.sharedReplay = text; }, (error) => {
      console.warn(`rebound: the replay link: ${error.message}; playing the game instead`);
      showNotice(`This replay link cannot be played: ${error.message}. Playing the game instead.`);
    }).then(() => afterFirstPaint(startProgram));
  }
}
