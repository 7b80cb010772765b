# Settings of the web build (Emscripten, cmake/WebToolchain.cmake) for every target of the project.
#
# Exceptions are real C++ exceptions. Task coroutines resume each other by symmetric transfer, which
# needs wasm tail calls; with them LLVM 14 miscompiles some by-value calls at -O2 unless sibling-call
# optimisation is off. What the bundled libc++ 13 lacks comes from engine/platform/web: <coroutine>,
# and, included before every C++ source, float from_chars/to_chars and the few range algorithms used.
set(TINTBALL_WEB_PLATFORM ${CMAKE_CURRENT_LIST_DIR}/../engine/platform/web)
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${TINTBALL_WEB_PLATFORM}/include>"
                    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${TINTBALL_WEB_PLATFORM}/StdCompat.h>")
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sMIN_WEBGL_VERSION=2
                 -sMAX_WEBGL_VERSION=2)

# A test program runs under Node with the host's files (content, temporary folders) as its own. Node
# has no FIFOs, no threads and no child processes, nor a browser's gamepads that SDL's haptics look for: the
# tests that need them stay out, by name here (FIFOs) or skipping themselves there (threads, children).
set(TINTBALL_WEB_TEST_FILTER "-*Fifo*:*ProcessKilled*:HapticsOutputTest.MachineWithoutAVibrationDeviceStillWorks")
function(tintball_web_test name)
  target_link_options(${name} PRIVATE -sNODERAWFS=1)
endfunction()

# The game for the page in web/: WebGL 2 on the page's canvas, OpenAL on Web Audio, saves in IndexedDB
# (engine/platform/web/PersistentStorage.js). The content folder is split (cmake/WebContent.cmake): the
# first levels and everything else the game needs are packed beside the program as /content (content/
# beside the program, as ContentFolder looks for it), the later levels' files are served from content/ and
# fetched when the game needs them (engine/platform/web/ContentStream.js). The page makes the WebGL context
# itself while the program downloads (Module.preinitializedWebGLContext): making one takes a quarter of a
# second. The page's files are copied into the build folder, the program with them, and the service worker
# is written for the build (cmake/WebServiceWorker.cmake): build/web/index.html is the game.
set(TINTBALL_WEB_FIRST_LEVELS 3 CACHE STRING "The levels that come with the web build's first download")
function(tintball_web_page target)
  set(page ${PROJECT_SOURCE_DIR}/web)
  set(scripts ${TINTBALL_WEB_PLATFORM}/PersistentStorage.js ${TINTBALL_WEB_PLATFORM}/ContentStream.js)
  set(first ${CMAKE_BINARY_DIR}/first-load/content)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS
    -sGL_PREINITIALIZED_CONTEXT=1
    "SHELL:--pre-js ${TINTBALL_WEB_PLATFORM}/PersistentStorage.js"
    "SHELL:--pre-js ${TINTBALL_WEB_PLATFORM}/ContentStream.js"
    "SHELL:--preload-file ${first}@/content")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${scripts})
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set(stamp ${CMAKE_BINARY_DIR}/first-load/split.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DCONTENT=${PROJECT_SOURCE_DIR}/content -DFIRST=${first}
            -DSTREAMED=${CMAKE_BINARY_DIR}/content -DFIRST_LEVELS=${TINTBALL_WEB_FIRST_LEVELS}
            -P ${PROJECT_SOURCE_DIR}/cmake/WebContent.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${content} ${PROJECT_SOURCE_DIR}/cmake/WebContent.cmake
    COMMENT "Splitting the content into the first download and the levels fetched later")
  add_custom_target(${target}_content DEPENDS ${stamp})
  add_dependencies(${target} ${target}_content)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
  file(GLOB_RECURSE page_files CONFIGURE_DEPENDS RELATIVE ${page} ${page}/*)
  list(REMOVE_ITEM page_files sw.js)
  set(copies)
  foreach(file ${page_files})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file} DEPENDS ${page}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${page}/${file} ${CMAKE_BINARY_DIR}/${file})
    list(APPEND copies ${CMAKE_BINARY_DIR}/${file})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copies})
  # The service worker lists the build's files with their hashes: written after the program and the page,
  # at every build (it changes only when they do).
  add_custom_target(${target}_worker ALL
    COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${page}/sw.js
            -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
    DEPENDS ${page}/sw.js ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake)
  add_dependencies(${target}_worker ${target} ${target}_page)
endfunction()

# Emscripten's OpenAL, on Web Audio, is part of its runtime; its find module makes no target.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)
