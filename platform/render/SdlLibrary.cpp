/*
 * Keeps one process-wide table of SDL function pointers, which SdlLibrary::load fills and sdl()
 * hands out. The desktop build looks each function up by name in the shared library, while the
 * Emscripten build takes the addresses of the linked ones. Callers must see load succeed before
 * they call through the table.
 */
#include "platform/render/SdlLibrary.hpp"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine {

namespace {

SdlLibrary loaded;
bool is_loaded = false;

#ifndef __EMSCRIPTEN__
// The library's run-time name, the one its Debian package installs.
constexpr const char* library_file = "libSDL2-2.0.so.0";

bool fill(SdlLibrary& table, std::string& error) {
    // RTLD_NOW resolves SDL's own symbols here, so an unresolved one fails this call and not a
    // later one in mid-run.
    void* library = dlopen(library_file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = std::string("cannot load SDL2: ") + (why ? why : library_file);
        return false;
    }
    // SDL stays loaded for the rest of the process: its threads and atexit handlers may outlive a window.
#define REBOUND_SDL_FIND(name)                                                                               \
    table.name = reinterpret_cast<decltype(table.name)>(dlsym(library, "SDL_" #name));                       \
    if (!table.name) {                                                                                       \
        error = std::string("cannot load SDL2: ") + library_file + " has no SDL_" #name;                     \
        dlclose(library);                                                                                    \
        return false;                                                                                        \
    }
    REBOUND_SDL_FUNCTIONS(REBOUND_SDL_FIND)
#undef REBOUND_SDL_FIND
    return true;
}
#else
bool fill(SdlLibrary& table, std::string&) {
#define REBOUND_SDL_TAKE(name) table.name = &::SDL_##name;
    REBOUND_SDL_FUNCTIONS(REBOUND_SDL_TAKE)
#undef REBOUND_SDL_TAKE
    return true;
}
#endif

} // namespace

bool SdlLibrary::load(std::string& error) {
    // The flag is set only by a complete fill, so a failed load is tried afresh and a finished one
    // costs just this test.
    if (!is_loaded)
        is_loaded = fill(loaded, error);
    return is_loaded;
}

const SdlLibrary& sdl() {
    return loaded;
}

} // namespace engine
