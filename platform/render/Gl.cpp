/*
 * Expands the header's function list into one lookup and null check per entry, filling the
 * pointers the drawing code calls through.
 */
#include "platform/render/Gl.hpp"

#ifndef __EMSCRIPTEN__

namespace engine {

bool load_gl_functions(void* (*find)(const char* name), std::string& error) {
#define REBOUND_GL_FIND(type, name)                                                                          \
    name = reinterpret_cast<type>(find(#name));                                                              \
    if (!name) {                                                                                             \
        error = "no OpenGL function " #name;                                                                 \
        return false;                                                                                        \
    }
    // The expanded `return false` leaves this function at the first missing name, with the
    // pointers before it already set.
    REBOUND_GL_FUNCTIONS(REBOUND_GL_FIND)
#undef REBOUND_GL_FIND
    return true;
}

} // namespace engine

#endif
