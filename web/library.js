// JavaScript the program links (emcc --js-library): helpers of emscripten's own library that SDL's Web
// Audio code calls by name, pulled in through a function the program keeps; and the page's side of what a
// phone asks of the game (app/BrowserRunner.cpp): the drawing ratio, the vibrator and the screen's wake.
mergeInto(LibraryManager.library, {
  rebound_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  rebound_sdl_helpers: function () {},

  // SDL sizes the canvas's drawing buffer at its CSS size times this, at start and at every resize: the
  // ratio the game chose (rebound_set_drawing_ratio), never the device's own where that is higher.
  emscripten_get_device_pixel_ratio: function () {
    return Module.reboundDrawingRatio || Math.min(window.devicePixelRatio || 1, 2);
  },
  rebound_device_pixel_ratio: function () {
    return window.devicePixelRatio || 1;
  },
  // A resize event is how SDL is told to size the buffer again; it then tells the game the new size.
  rebound_set_drawing_ratio: function (ratio) {
    if (Module.reboundDrawingRatio === ratio)
      return;
    Module.reboundDrawingRatio = ratio;
    window.dispatchEvent(new Event('resize'));
  },

  // Milliseconds on, off, on, ...; a browser without a vibrator, or that refuses, feels nothing.
  rebound_vibrate: function (pulses, count) {
    if (typeof navigator.vibrate !== 'function')
      return;
    const pattern = [];
    for (let i = 0; i < count; ++i)
      pattern.push(HEAP32[(pulses >> 2) + i]);
    navigator.vibrate(pattern);
  },

  // The screen stays awake while `awake` and the page is shown (web/phone.js takes the lock again when
  // the page returns); where the browser has no Wake Lock, or refuses it, the screen sleeps as it likes.
  rebound_keep_screen_awake: function (awake) {
    Module.reboundScreenAwake(!!awake);
  },
});
