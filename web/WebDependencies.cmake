# The web build's libraries. SDL2, Bullet and SQLite are compiled with emcc from Debian's source packages
# by scripts/setup-web into build/web-deps/prefix; the header-only libraries are linked in there from
# their Debian packages. Each gets the target (or variables) its desktop package would give, so the
# rest of the build does not ask which platform it is on.

set(REBOUND_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/setup-web installed the web build's libraries")
foreach(stamp sdl2 bullet sqlite)
  if(NOT EXISTS "${REBOUND_WEB_DEPS}/.built-${stamp}")
    message(FATAL_ERROR "${REBOUND_WEB_DEPS} holds no ${stamp} build: run scripts/setup-web first")
  endif()
endforeach()

function(rebound_web_headers target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${REBOUND_WEB_DEPS}/include")
endfunction()

function(rebound_web_archive target file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${REBOUND_WEB_DEPS}/lib/${file}")
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()

rebound_web_headers(glm::glm)
rebound_web_headers(nlohmann_json::nlohmann_json)
rebound_web_headers(CLI11::CLI11)
rebound_web_archive(SQLite::SQLite3 libsqlite3.a "${REBOUND_WEB_DEPS}/include")
rebound_web_archive(rebound_web_sdl2 libSDL2.a "${REBOUND_WEB_DEPS}/include/SDL2")

set(BULLET_INCLUDE_DIRS "${REBOUND_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES
    "${REBOUND_WEB_DEPS}/lib/libBulletDynamics.a"
    "${REBOUND_WEB_DEPS}/lib/libBulletCollision.a"
    "${REBOUND_WEB_DEPS}/lib/libLinearMath.a")

# The browser's C++ library is older than the desktop's: headers it lacks come from web/compat.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
# Its compiler takes coroutines from std::experimental, and says that will end with the next version; and
# it misses the uses of a constant that only coroutine bodies read, calling it unused (the desktop's
# compilers still check both).
list(APPEND REBOUND_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-unused-const-variable)

# Built for size: the page downloads every byte of the program. emcc's -Oz link also runs binaryen's
# wasm-opt (Debian's, through emscripten's configuration) at -Oz.
foreach(language C CXX)
  set(CMAKE_${language}_FLAGS_RELEASE "-Oz -DNDEBUG")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz")

# The game catches exceptions (bad data files); WebAssembly's own exception handling is the fast kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
