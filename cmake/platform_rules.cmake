# The platform's include rules: nothing of the game below platform/, nothing
# of the terminal's in the window edition (tools/check_includes.py). Once:
# the sanitizer build adds nothing.
if(GRIDVANE_TESTS AND NOT GRIDVANE_SANITIZE)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME include_Rules
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_includes.py
                     ${CMAKE_SOURCE_DIR})
  endif()
endif()
