// Runs inside rebound.js before the program starts (emcc --pre-js): what a phone expects of the page
// beside the game itself.
//   - Hiding the page (another app, the lock screen, a closed tab) tells the game, which pauses running
//     play and writes the store; the sound is suspended, and resumed when the page is shown again if it
//     was playing.
//   - The sound starts at the player's first touch: a browser lets a page start sound only from the
//     end of a touch, a click or a key, never from the touch's start, where SDL asks. The game opens
//     its sound device then.
//   - The screen's wake lock, held while the game asks for it (in play) and the page is shown.
// Emscripten's JavaScript optimizer reads this file too: no optional chaining or async functions here.

{
  const audioContext = () => Module.SDL2 && Module.SDL2.audioContext;
  let soundBeforeHide = null;

  const hidden = () => {
    if (Module.calledRun)
      Module._rebound_page_hidden();
    const context = audioContext();
    if (context && soundBeforeHide === null) {
      soundBeforeHide = context.state;
      context.suspend();
    }
  };
  const shown = () => {
    const context = audioContext();
    if (context && soundBeforeHide === 'running')
      context.resume();
    soundBeforeHide = null;
    keepAwake();
  };
  document.addEventListener('visibilitychange', () => (document.visibilityState === 'hidden' ? hidden() : shown()));
  window.addEventListener('pagehide', hidden);
  window.addEventListener('pageshow', (event) => {
    if (event.persisted)
      shown();
  });

  // The game opens its sound device when asked, once the player has touched (making the page's audio
  // at the start would hold it up for nothing a browser lets it play).
  let asked = false;
  const startSound = () => {
    if (document.visibilityState !== 'visible')
      return;
    if (!asked && Module.calledRun)
      asked = Module._rebound_start_sound() !== 0;
    const context = audioContext();
    if (!context)
      return;
    if (context.state === 'suspended')
      context.resume();
    else if (context.state === 'running')
      for (const name of activations)
        window.removeEventListener(name, startSound, true);
  };
  const activations = ['touchend', 'pointerup', 'click', 'keydown'];
  for (const name of activations)
    window.addEventListener(name, startSound, true);

  let wanted = false;
  let lock = null;
  let asking = false;
  const keepAwake = () => {
    if (!wanted || lock || asking || !navigator.wakeLock || document.visibilityState !== 'visible')
      return;
    asking = true;
    navigator.wakeLock.request('screen').then((taken) => {
      asking = false;
      lock = taken;
      taken.addEventListener('release', () => {
        if (lock === taken)
          lock = null;
      });
      if (!wanted)
        letSleep();
    }, () => {
      asking = false; // refused (no permission, low battery): the screen may sleep
    });
  };
  const letSleep = () => {
    const held = lock;
    lock = null;
    if (held)
      held.release().catch(() => {});
  };
  Module.reboundScreenAwake = (awake) => {
    wanted = awake;
    if (awake)
      keepAwake();
    else
      letSleep();
  };
}
