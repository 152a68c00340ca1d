# The terminal's output checked and counted with the real terminfo
# descriptions: a headless game's frames replayed through a terminal emulator
# (pyte, from the system's Python, where Debian installs it), and the bytes a
# play cycle costs in tools/screen_traffic.
if(NOT GRIDVANE_TERMINAL)
  return()
endif()
target_link_libraries(screen_traffic PRIVATE gridvane_terminal)
target_compile_definitions(screen_traffic PRIVATE GRIDVANE_TERMINFO=1)
if(NOT GRIDVANE_TESTS)
  return()
endif()
add_executable(terminal_replay_frames tests/platform/terminal/replay_frames.cpp)
target_link_libraries(terminal_replay_frames PRIVATE gridvane_game gridvane_terminal)
target_compile_definitions(terminal_replay_frames PRIVATE GRIDVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
find_program(SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SYSTEM_PYTHON3)
  find_program(SYSTEM_PYTHON3 python3)
endif()
if(SYSTEM_PYTHON3)
  add_test(NAME terminal_replay
           COMMAND ${SYSTEM_PYTHON3} ${CMAKE_SOURCE_DIR}/tests/platform/terminal/replay_test.py
                   $<TARGET_FILE:terminal_replay_frames> -v)
  set_tests_properties(terminal_replay PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
    ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endif()
