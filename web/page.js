// The page's side of the game: checks for WebGL 2, shows the loading bar while rebound.data downloads,
// starts rebound.js on the canvas, and once the game runs registers the service worker that keeps the
// page for offline play (sw.js). For tools and tests: window.reboundState() returns the game's state
// dump (the JSON of a --dump line), window.reboundScreenRect(path) where a UI object is on the canvas (in
// fractions of it, from the top-left), window.reboundDrawingSize() the drawing buffer's ratio to the
// canvas ({ratio, top, step}), and window.reboundEnded the exit status once a run has ended.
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

// Registered once the game runs, so that its own downloads do not slow the first visit's.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || keepForOffline.done)
    return;
  keepForOffline.done = true;
  navigator.serviceWorker.register('sw.js').catch((error) =>
    console.warn(`rebound: this browser will not keep the game for offline play (${error.message})`));
}

// Emscripten reports the download as "Downloading data... (DONE/TOTAL)"; an empty status means running.
function setStatus(text) {
  const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
  if (progress)
    fill.style.width = `${(100 * Number(progress[1])) / Math.max(Number(progress[2]), 1)}%`;
  if (text === '') {
    loading.hidden = true;
    keepForOffline();
  }
}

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
    onRunEnd: (status) => { window.reboundEnded = status; },
    onExit: (status) => {
      window.reboundEnded = status;
      if (status !== 0)
        showMessage(hasWebGL2() ? 'Rebound Duel could not start in this browser. Reload the page to try again.'
                                : needsWebGL2);
    },
    onAbort: () => showMessage('Rebound Duel stopped on an error. Reload the page to play again.'),
  };
  // Both read null until the program runs.
  window.reboundState = () => (Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._rebound_state_dump())) : null);
  window.reboundScreenRect = (path) =>
    (Module.calledRun ? JSON.parse(Module.ccall('rebound_screen_rect', 'string', ['string'], [path])) : null);
  window.reboundDrawingSize = () =>
    (Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._rebound_drawing_size())) : null);
  const script = document.createElement('script');
  script.src = 'rebound.js';
  script.onerror = () => showMessage('Rebound Duel could not be loaded. Check the connection and reload.');
  document.body.appendChild(script);
}
