# Tests of the season tools: the simulator's worker processes and the writer
# of the shipped season files. They need Python 3.
if(GRIDVANE_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    foreach(suite SimulateJobs SimulateErrors ShippedSeasons)
      add_test(NAME tools_${suite}
               COMMAND ${Python3_EXECUTABLE}
                       ${CMAKE_SOURCE_DIR}/tests/tools/seasons_tools_test.py -v ${suite})
      set_tests_properties(tools_${suite} PROPERTIES
        ENVIRONMENT "SIMULATE=$<TARGET_FILE:simulate>;PYTHONDONTWRITEBYTECODE=1"
        TIMEOUT 900)
    endforeach()
    add_test(NAME tools_ServePort
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/serve_web_test.py -v)
    set_tests_properties(tools_ServePort PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
  else()
    message(STATUS "Season tool tests left out: they need Python 3")
  endif()
endif()
