# The web edition. Under emscripten (tools/build_web.sh): the game built to
# WebAssembly into a static folder, GRIDVANE_WEB_SITE (index.html, the page's
# script and style, gridvane.js, gridvane.wasm and gridvane.data with the
# shipped files). In the ordinary build: its tests in headless Chromium,
# which make that build first.

set(WEB_SOURCE_DIR ${CMAKE_SOURCE_DIR}/platform/web)

if(EMSCRIPTEN)
  set(GRIDVANE_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder the web edition is built into")
  # The game leaves a wait with an exception (its run-time errors) and waits
  # by handing control to the browser (Asyncify), so both must work together.
  string(APPEND CMAKE_CXX_FLAGS " -fexceptions")

  add_executable(gridvane_web ${CMAKE_SOURCE_DIR}/game/web_main.cpp ${WEB_SOURCE_DIR}/web_host.cpp
                              ${WEB_SOURCE_DIR}/web_backend.cpp
                              ${WEB_SOURCE_DIR}/page.cpp)
  target_link_libraries(gridvane_web PRIVATE gridvane_game gridvane_renderer)
  set_target_properties(gridvane_web PROPERTIES OUTPUT_NAME gridvane SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${GRIDVANE_WEB_SITE})
  set(shipped_args)
  set(shipped_paths)
  foreach(path ${GRIDVANE_SHIPPED_PATHS})
    get_filename_component(name ${path} NAME)
    list(APPEND shipped_args "SHELL:--preload-file ${path}@/shipped/${name}")
    list(APPEND shipped_paths ${path})
  endforeach()
  target_link_options(gridvane_web PRIVATE
    -fexceptions
    -sASYNCIFY
    # The game's deepest wait (a typed number inside a menu inside a play)
    # saves well under this much of its call stack.
    -sASYNCIFY_STACK_SIZE=65536
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM
    -sALLOW_MEMORY_GROWTH
    -lidbfs.js
    ${shipped_args})
  set_property(TARGET gridvane_web PROPERTY LINK_DEPENDS ${shipped_paths})

  # The page around the game, copied beside it.
  set(page_outputs)
  foreach(name index.html page.js page.css)
    add_custom_command(OUTPUT ${GRIDVANE_WEB_SITE}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_SOURCE_DIR}/${name} ${GRIDVANE_WEB_SITE}/${name}
      DEPENDS ${WEB_SOURCE_DIR}/${name} VERBATIM)
    list(APPEND page_outputs ${GRIDVANE_WEB_SITE}/${name})
  endforeach()
  add_custom_target(gridvane_site ALL DEPENDS gridvane_web ${page_outputs})

  # ---- The page's key table (keys.js) ----
  # Written from the hosts' key table by make_key_table, built to WebAssembly
  # like the rest and run under node with the real file system, so that the
  # page never has a table of its own to keep. Node is the one emscripten
  # runs programs with, without the option it adds for threads (which newer
  # node refuses); the program is one file, as a separate .wasm would be
  # fetched by a URL that newer node's fetch refuses.
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 web_node)
  else()
    find_program(web_node NAMES nodejs node REQUIRED)
  endif()
  target_link_options(make_key_table PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
  add_custom_command(OUTPUT ${GRIDVANE_WEB_SITE}/keys.js
    COMMAND ${web_node} $<TARGET_FILE:make_key_table> ${GRIDVANE_WEB_SITE}/keys.js
    DEPENDS make_key_table
    COMMENT "Writing the page's key table"
    VERBATIM)
  add_custom_target(gridvane_key_table DEPENDS ${GRIDVANE_WEB_SITE}/keys.js)
  add_dependencies(gridvane_site gridvane_key_table)
  # ---- end of the page's key table ----
  return()
endif()

# The browser tests: they need emscripten for the build, node and npm for
# their DevTools client, Chromium and Python 3. The sanitizers are the host's
# and have no part in the WebAssembly build, so the sanitized suite leaves
# these out.
if(NOT GRIDVANE_TESTS OR GRIDVANE_SANITIZE)
  return()
endif()
find_program(EMCMAKE_PROGRAM emcmake)
find_program(NODE_PROGRAM node)
find_program(NPM_PROGRAM npm)
find_program(CHROMIUM_PROGRAM chromium)
find_package(Python3 COMPONENTS Interpreter)
if(NOT (EMCMAKE_PROGRAM AND NODE_PROGRAM AND NPM_PROGRAM AND CHROMIUM_PROGRAM AND
        Python3_Interpreter_FOUND))
  message(STATUS "Browser tests left out: they need emscripten, node, npm, chromium and Python 3")
  return()
endif()

set(WEB_TEST_DIR ${CMAKE_BINARY_DIR}/web-tests)
# The set-up: the web edition built (incrementally) in build/web, and the
# DevTools client installed from the committed lock file.
add_test(NAME web_build COMMAND ${CMAKE_SOURCE_DIR}/tools/build_web.sh)
add_test(NAME web_client COMMAND ${CMAKE_SOURCE_DIR}/tests/web/install_client.sh ${WEB_TEST_DIR})
set_tests_properties(web_build web_client PROPERTIES FIXTURES_SETUP web TIMEOUT 900 LABELS web)
# The build uses up to eight cores itself.
set_tests_properties(web_build PROPERTIES PROCESSORS 8)

foreach(suite Walkthrough Keys PlayClock Seasons BadSeason StoredRecord)
  add_test(NAME web_${suite}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/web_test.py -v ${suite})
  set_tests_properties(web_${suite} PROPERTIES
    ENVIRONMENT "GRIDVANE_WEB_SITE=${CMAKE_SOURCE_DIR}/build/web;GRIDVANE_WEB_CLIENT=${WEB_TEST_DIR}/node_modules;PYTHONDONTWRITEBYTECODE=1"
    FIXTURES_REQUIRED web TIMEOUT 400 LABELS web)
endforeach()
