# Shared settings for every target of the project.

function(tintball_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TINTBALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(COMMAND tintball_include_check)
    tintball_include_check()
  endif()
endfunction()

# tintball_library(<name> SOURCES ... DEPS ...): a static library of one engine or game layer.
function(tintball_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tintball_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tintball_test(<name> [GL] SOURCES ... DEPS ... [TIMEOUT seconds]): one GoogleTest executable, its tests
# registered with CTest. GL: the tests draw, so they also run on OpenGL ES ("es." before their names) and on
# ES held at 3.0, the level of WebGL 2, without compute ("es3.0."); both runs carry the label gles. TIMEOUT
# is for suites whose tests run the game for minutes.
# The web build runs its tests under Node, where there is no GL: the programs of those that draw are
# left out of it (defined, for their folder's settings, but not built).
function(tintball_test name)
  cmake_parse_arguments(ARG "GL" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(EMSCRIPTEN AND ARG_GL)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  tintball_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tintball_test_support GTest::gmock GTest::gtest_main)
  set(filter)
  if(EMSCRIPTEN)
    tintball_web_test(${name})
    set(filter TEST_FILTER ${TINTBALL_WEB_TEST_FILTER})
  endif()
  set(properties ENVIRONMENT "ALSOFT_DRIVERS=null")
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${filter} PROPERTIES ${properties})
  if(ARG_GL)
    tintball_gl_run(${name} es "TINTBALL_GL=es")
    tintball_gl_run(${name} es3.0 "TINTBALL_GL=es;MESA_GLES_VERSION_OVERRIDE=3.0")
  endif()
endfunction()

# The tests of <name> once more, named "<run>.<test>", in the environment `variables` adds. The discovered
# tests only exist when CTest starts, so their environment is set by a file CTest reads after the list
# (gtest_discover_tests would split a list of variables apart).
function(tintball_gl_run name run variables)
  string(REPLACE "." "_" list_name "${name}_${run}_tests")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${run}." TEST_LIST ${list_name}
    PROPERTIES LABELS gles)
  set(environment_file "${CMAKE_CURRENT_BINARY_DIR}/${list_name}_environment.cmake")
  file(WRITE "${environment_file}"
    "if(${list_name})\n"
    "  set_tests_properties(\${${list_name}} PROPERTIES ENVIRONMENT \"ALSOFT_DRIVERS=null;${variables}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment_file}")
endfunction()
