# Checks every include line of the engine, the game, the studio and the app against the layers:
#   app -> game, studio -> platform; platform/render is used by the app alone; Bullet's headers are
#   included under platform/physics/detail/ only, so the rest of the house speaks the engine's language.
# The build runs it whenever one of those sources changes; one line per fault, then a failure:
#   FILE: includes "HEADER": what is wrong: what to do
#
#   cmake -DROOT=<source folder> -P CheckIncludes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes: ROOT is not set: pass -DROOT=<source folder>")
endif()

set(bullet_header "^(bt[A-Za-z0-9_]*\\.h|(LinearMath|BulletCollision|BulletDynamics|BulletSoftBody|Bullet3[A-Za-z]*)/.*)$")

# The layer a file or a header belongs to, by its path from ROOT: render, platform, game, studio or app.
function(layer_of path out)
  if(path MATCHES "^platform/render/")
    set(${out} render PARENT_SCOPE)
  elseif(path MATCHES "^(platform|game|studio|app)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# What a layer may include, besides itself.
set(allowed_platform "")
set(allowed_render platform)
set(allowed_game platform)
set(allowed_studio platform)
set(allowed_app platform render game studio)

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/platform/*.cpp ${ROOT}/platform/*.hpp ${ROOT}/game/*.cpp
     ${ROOT}/game/*.hpp ${ROOT}/studio/*.cpp ${ROOT}/studio/*.hpp ${ROOT}/app/*.cpp ${ROOT}/app/*.hpp)
list(SORT sources)

set(faults 0)
foreach(source IN LISTS sources)
  layer_of(${source} layer)
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    if(header MATCHES "${bullet_header}" AND NOT source MATCHES "^platform/physics/detail/")
      message("${source}: includes \"${header}\": Bullet is seen only under platform/physics/detail/: "
              "reach it through the engine's physics face (platform/physics) instead")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    layer_of(${header} target)
    if(NOT target OR target STREQUAL layer OR target IN_LIST allowed_${layer})
      continue()
    endif()
    message("${source}: includes \"${header}\": ${layer} may not include ${target} (app -> game, studio -> "
            "platform, platform/render for the app alone): move what both need down a layer")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layers")
endif()
