# Writes the service worker of one web build (cmake -P, run at every build of the page): web/sw.js with
# the build's files and their hashes filled in, and the build's own hash, so that each build is a new
# worker and a worker caches exactly its build. The file is rewritten only when it changes.
#   cmake -DWEB_DIR=build/web -DTEMPLATE=web/sw.js -P cmake/WebServiceWorker.cmake
cmake_minimum_required(VERSION 3.25)
set(files index.html page.js page.css manifest.webmanifest icons/icon-192.png icons/icon-512.png tintball.js
          tintball.wasm tintball.data)
set(listed "")
set(hashes "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${WEB_DIR}/${file}")
    message(FATAL_ERROR "the web build has no ${file}")
  endif()
  file(SHA256 "${WEB_DIR}/${file}" hash)
  string(SUBSTRING "${hash}" 0 16 short)
  string(APPEND listed "\n  ['${file}', '${short}'],")
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 build)
file(READ "${TEMPLATE}" worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "${listed}\n" worker "${worker}")
file(WRITE "${WEB_DIR}/sw.js.new" "${worker}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${WEB_DIR}/sw.js.new" "${WEB_DIR}/sw.js")
file(REMOVE "${WEB_DIR}/sw.js.new")
