// JavaScript the program links (emcc --js-library): helpers of emscripten's own library that SDL's Web
// Audio code calls by name, pulled in through a function the program keeps.
mergeInto(LibraryManager.library, {
  rebound_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  rebound_sdl_helpers: function () {},
});
