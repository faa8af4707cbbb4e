// The page's side of the game: checks for WebGL 2, shows the loading bar while rebound.data downloads,
// and starts rebound.js on the canvas. For tools and tests: window.reboundState() returns the game's state
// dump (the JSON of a --dump line), window.reboundScreenRect(path) where a UI object is on the canvas (in
// fractions of it, from the top-left), and window.reboundEnded the exit status once a run has ended.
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

// Emscripten reports the download as "Downloading data... (DONE/TOTAL)"; an empty status means running.
function setStatus(text) {
  const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
  if (progress)
    fill.style.width = `${(100 * Number(progress[1])) / Math.max(Number(progress[2]), 1)}%`;
  if (text === '')
    loading.hidden = true;
}

if (!hasWebGL2()) {
  showMessage('Rebound Duel needs WebGL 2, which this browser does not offer. ' +
              'Try a recent Chrome, Firefox or Safari, or turn on hardware acceleration.');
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
        showMessage('Rebound Duel could not start in this browser. Reload the page to try again.');
    },
    onAbort: () => showMessage('Rebound Duel stopped on an error. Reload the page to play again.'),
  };
  // Both read null until the program runs.
  window.reboundState = () => (Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._rebound_state_dump())) : null);
  window.reboundScreenRect = (path) =>
    (Module.calledRun ? JSON.parse(Module.ccall('rebound_screen_rect', 'string', ['string'], [path])) : null);
  const script = document.createElement('script');
  script.src = 'rebound.js';
  script.onerror = () => showMessage('Rebound Duel could not be loaded. Check the connection and reload.');
  document.body.appendChild(script);
}
