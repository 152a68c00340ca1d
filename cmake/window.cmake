# The console drawn pixel for pixel: the glyph table made from GNU Unifont,
# the cell renderer (no SDL in it, so that the web edition links it too), and
# the window edition on SDL2 video.

set(GRIDVANE_UNIFONT_HEX /usr/share/unifont/unifont.hex CACHE FILEPATH
    "GNU Unifont's unifont.hex (Debian package unifont): the console's glyphs")
# A cross build (the web edition) cannot run the make_glyphs it builds: it
# takes a table made beforehand, or a make_glyphs built for this machine.
set(GRIDVANE_GLYPHS_TABLE "" CACHE FILEPATH "A glyph table made beforehand by make_glyphs")
set(GRIDVANE_HOST_MAKE_GLYPHS "" CACHE FILEPATH "make_glyphs built to run on the build machine")

# The renderer has a library of its own; the platform library globs it too.
get_target_property(platform_sources gridvane_platform SOURCES)
list(REMOVE_ITEM platform_sources ${CMAKE_SOURCE_DIR}/platform/cell_renderer.cpp)
set_property(TARGET gridvane_platform PROPERTY SOURCES ${platform_sources})

if(GRIDVANE_GLYPHS_TABLE)
  set(glyphs_table ${GRIDVANE_GLYPHS_TABLE})
else()
  if(CMAKE_CROSSCOMPILING)
    if(NOT GRIDVANE_HOST_MAKE_GLYPHS)
      message(FATAL_ERROR "A cross build needs the glyph table: set GRIDVANE_GLYPHS_TABLE to a "
        "table made by make_glyphs, or GRIDVANE_HOST_MAKE_GLYPHS to a make_glyphs built for "
        "this machine")
    endif()
    set(make_glyphs ${GRIDVANE_HOST_MAKE_GLYPHS})
  else()
    set(make_glyphs make_glyphs)
  endif()
  if(NOT EXISTS ${GRIDVANE_UNIFONT_HEX})
    message(FATAL_ERROR "The console's glyphs come from GNU Unifont, and ${GRIDVANE_UNIFONT_HEX} "
      "is missing: install Debian's unifont package, or set GRIDVANE_UNIFONT_HEX")
  endif()
  set(glyphs_table ${CMAKE_BINARY_DIR}/generated/glyph_table.cpp)
  add_custom_command(OUTPUT ${glyphs_table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${make_glyphs} ${GRIDVANE_UNIFONT_HEX} ${glyphs_table}
    DEPENDS ${make_glyphs} ${GRIDVANE_UNIFONT_HEX}
    COMMENT "Making the console's glyph table from GNU Unifont"
    VERBATIM)
endif()

add_library(gridvane_renderer STATIC ${CMAKE_SOURCE_DIR}/platform/cell_renderer.cpp ${glyphs_table})
target_link_libraries(gridvane_renderer PUBLIC gridvane_platform)
if(TARGET test_platform_cell_renderer)
  target_link_libraries(test_platform_cell_renderer PRIVATE gridvane_renderer)
endif()

# The window edition, built into the program beside the terminal one.
option(GRIDVANE_WINDOW "Build the window edition into the program (needs SDL2)" ON)
if(GRIDVANE_WINDOW AND TARGET gridvane)
  file(GLOB WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/window/*.cpp)
  add_library(gridvane_window STATIC ${WINDOW_SOURCES})
  # The speaker is SDL's audio (gridvane_audio); the key table and the signal
  # handling are the hosts' own (platform/host/, in gridvane_platform).
  # Threads pass library chatter on from stderr; libX11's error handlers are
  # looked up in the process (dlopen) rather than linked.
  find_package(Threads REQUIRED)
  target_link_libraries(gridvane_window PUBLIC gridvane_renderer gridvane_audio SDL2::SDL2
                        Threads::Threads ${CMAKE_DL_LIBS})
  target_link_libraries(gridvane PRIVATE gridvane_window)
  target_compile_definitions(gridvane PRIVATE GRIDVANE_WINDOW=1)

  # The window edition stands on its own: nothing of the terminal's and no
  # curses among the libraries it links, however deep. Checked once every
  # file has added its links.
  function(gridvane_links_of item out)
    set(links)
    if(item STREQUAL "gridvane_window")
      get_target_property(links ${item} LINK_LIBRARIES)
    elseif(TARGET ${item})
      get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links)
    endif()
    set(${out} ${links} PARENT_SCOPE)
  endfunction()
  function(gridvane_check_window_links)
    set(pending gridvane_window)
    set(seen)
    while(NOT pending STREQUAL "")
      list(POP_FRONT pending item)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${item})
      if(item MATCHES "^gridvane_terminal" OR item MATCHES "curses|tinfo")
        message(FATAL_ERROR "gridvane_window links ${item}: the window edition must not link "
          "the terminal's libraries or curses")
      endif()
      gridvane_links_of(${item} links)
      list(APPEND pending ${links})
    endwhile()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL gridvane_check_window_links)
endif()

# The window's key test needs SDL's key names; without SDL it has nothing to check.
if(TARGET test_platform_window_keys)
  if(TARGET gridvane_window)
    target_link_libraries(test_platform_window_keys PRIVATE gridvane_window)
  else()
    target_compile_definitions(test_platform_window_keys PRIVATE GRIDVANE_NO_SDL=1)
  endif()
endif()

# The picture's layout and the stderr filter need no SDL: their tests build
# them in, with or without the window edition.
foreach(part picture_layout quiet_stderr)
  if(TARGET test_window_${part})
    find_package(Threads REQUIRED)
    target_sources(test_window_${part} PRIVATE ${CMAKE_SOURCE_DIR}/platform/window/${part}.cpp)
    target_link_libraries(test_window_${part} PRIVATE Threads::Threads)
  endif()
endforeach()

# The window edition end to end on an Xvfb display of its own (Xvfb, xdotool
# and ImageMagick; the test skips itself when one is missing).
if(TARGET gridvane_window AND GRIDVANE_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    # Under the leak checker: what the libraries below SDL keep to the end is theirs.
    set(window_lsan
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/window/lsan.supp:print_suppressions=0")
    foreach(suite NoDisplay Walkthrough)
      add_test(NAME window_${suite}
               COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/window/window_test.py
                       -v ${suite})
      set_tests_properties(window_${suite} PROPERTIES
        ENVIRONMENT "GRIDVANE_BINARY=$<TARGET_FILE:gridvane>;PYTHONDONTWRITEBYTECODE=1;${window_lsan}"
        SKIP_RETURN_CODE 77
        TIMEOUT 300
        LABELS e2e)
    endforeach()
  endif()
endif()

# Benchmarks: the renderer beside the game's own, and the window's key-to-screen
# latency (bench/window_bench.py runs it under Xvfb, with the idle figures).
if(TARGET gridvane_bench)
  target_link_libraries(gridvane_bench PRIVATE gridvane_renderer)
endif()
if(TARGET gridvane_window)
  add_executable(window_latency ${CMAKE_SOURCE_DIR}/bench/window_latency.cpp)
  target_link_libraries(window_latency PRIVATE gridvane_window gridvane_game)
  # The play clock's loop on the terminal or the window host: its seconds and wake-ups.
  add_executable(clock_wakeups ${CMAKE_SOURCE_DIR}/bench/clock_wakeups.cpp)
  target_link_libraries(clock_wakeups PRIVATE gridvane_window gridvane_terminal)
endif()
