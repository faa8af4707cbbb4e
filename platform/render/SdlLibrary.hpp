#pragma once
// SDL2, reached through a table of its functions. On the desktop the table is filled when a window or an
// audio device is first asked for, by loading SDL then: a headless run never maps SDL, nor the forty-odd
// libraries it pulls in (X11, Wayland, the sound servers, codecs). The browser build links SDL and fills
// the table from it.
//
//   std::string error;
//   if (!SdlLibrary::load(error)) return fail(error);   // "cannot load SDL2: ..."
//   sdl().InitSubSystem(SDL_INIT_VIDEO);

#include <SDL.h>
#include <string>

namespace engine {

// Every SDL function the presentation calls, without its SDL_ prefix.
#define REBOUND_SDL_FUNCTIONS(X)                                                                             \
    X(CloseAudioDevice)                                                                                      \
    X(CreateWindow)                                                                                          \
    X(Delay)                                                                                                 \
    X(DestroyWindow)                                                                                         \
    X(GetCurrentVideoDriver)                                                                                 \
    X(GetError)                                                                                              \
    X(GetPerformanceCounter)                                                                                 \
    X(GetPerformanceFrequency)                                                                               \
    X(GetWindowSize)                                                                                         \
    X(GL_CreateContext)                                                                                      \
    X(GL_DeleteContext)                                                                                      \
    X(GL_GetDrawableSize)                                                                                    \
    X(GL_GetProcAddress)                                                                                     \
    X(GL_SetAttribute)                                                                                       \
    X(GL_SetSwapInterval)                                                                                    \
    X(GL_SwapWindow)                                                                                         \
    X(InitSubSystem)                                                                                         \
    X(LockAudioDevice)                                                                                       \
    X(OpenAudioDevice)                                                                                       \
    X(PauseAudioDevice)                                                                                      \
    X(PollEvent)                                                                                             \
    X(QuitSubSystem)                                                                                         \
    X(SetHint)                                                                                               \
    X(SetWindowFullscreen)                                                                                   \
    X(UnlockAudioDevice)

struct SdlLibrary {
#define REBOUND_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    REBOUND_SDL_FUNCTIONS(REBOUND_SDL_POINTER)
#undef REBOUND_SDL_POINTER

    // Loads SDL the first time and returns true once every function is found; false, with one line in
    // `error`, where the library or one of its functions is missing (a later call tries again).
    static bool load(std::string& error);
};

// The table; only after SdlLibrary::load succeeded.
const SdlLibrary& sdl();

} // namespace engine
