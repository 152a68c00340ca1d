# The signal handlers use nothing but POSIX: their test builds them in, with
# or without the terminal program.
if(TARGET test_platform_terminal_signals)
  target_sources(test_platform_terminal_signals PRIVATE
                 ${CMAKE_SOURCE_DIR}/platform/terminal/signals.cpp)
endif()
