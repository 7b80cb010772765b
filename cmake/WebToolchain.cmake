# The web build's toolchain: Debian's Emscripten, with packages found only in the wasm dependencies that
# tools/web builds (TINTBALL_WEB_DEPS, their install prefixes) and in Emscripten's own sysroot, never on
# the host. Programs built for wasm run under Node (tests, try-runs).
set(TINTBALL_WEB_DEPS "$ENV{TINTBALL_WEB_DEPS}" CACHE STRING "Install prefixes of the wasm dependencies (tools/web)")
if(NOT TINTBALL_WEB_DEPS)
  message(FATAL_ERROR "The web build needs its wasm dependencies: build it with tools/web")
endif()

# Emscripten 3.1.6's loader takes Node's fetch for a way to read files, which it is not.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
find_program(TINTBALL_EMCC emcc REQUIRED)
get_filename_component(_emcc "${TINTBALL_EMCC}" REALPATH)
get_filename_component(EMSCRIPTEN_ROOT_PATH "${_emcc}" DIRECTORY)
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")

# Before the sysroot, whose SDL2 package stands for Emscripten's downloaded port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${TINTBALL_WEB_DEPS})
set(_pkgconfig_dirs)
foreach(prefix ${TINTBALL_WEB_DEPS})
  list(APPEND _pkgconfig_dirs "${prefix}/lib/pkgconfig")
endforeach()
string(JOIN ":" _pkgconfig_path ${_pkgconfig_dirs})
set(ENV{PKG_CONFIG_LIBDIR} "${_pkgconfig_path}")
set(ENV{PKG_CONFIG_PATH} "")
