// Emscripten library functions that SDL's browser code calls from its JavaScript. A build
// of SDL as an emscripten port would pull them in by itself; built from its own source,
// it needs this one entry to carry them.
mergeInto(LibraryManager.library, {
  pinfall_sdl_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  pinfall_sdl_support: function() {},
});
