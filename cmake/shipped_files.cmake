# The list of what the game ships (assets/shipped.txt), read once for every
# rule that installs, stages, bundles or checks it:
#   GRIDVANE_SHIPPED         the names of the files every game folder starts with
#   GRIDVANE_SHIPPED_PATHS   the same files, by their full paths
#   GRIDVANE_SHIPPED_SEASONS the season files' names among them
#   GRIDVANE_MANUAL_SOURCE, GRIDVANE_ICON_SOURCE, GRIDVANE_DESKTOP_SOURCE
set(GRIDVANE_SHIPPED_LIST ${CMAKE_SOURCE_DIR}/assets/shipped.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${GRIDVANE_SHIPPED_LIST})
file(STRINGS ${GRIDVANE_SHIPPED_LIST} shipped_lines REGEX "^[a-z]+ +[^ ]+$")
set(GRIDVANE_SHIPPED)
set(GRIDVANE_SHIPPED_PATHS)
set(GRIDVANE_SHIPPED_SEASONS)
foreach(line ${shipped_lines})
  string(REGEX REPLACE "^([a-z]+) +([^ ]+)$" "\\1;\\2" parts "${line}")
  list(GET parts 0 kind)
  list(GET parts 1 path)
  get_filename_component(name ${path} NAME)
  if(kind STREQUAL "season" OR kind STREQUAL "image")
    list(APPEND GRIDVANE_SHIPPED ${name})
    list(APPEND GRIDVANE_SHIPPED_PATHS ${CMAKE_SOURCE_DIR}/${path})
    if(kind STREQUAL "season")
      list(APPEND GRIDVANE_SHIPPED_SEASONS ${name})
    endif()
  elseif(kind STREQUAL "manual")
    set(GRIDVANE_MANUAL_SOURCE ${path})
  elseif(kind STREQUAL "icon")
    set(GRIDVANE_ICON_SOURCE ${CMAKE_SOURCE_DIR}/${path})
  elseif(kind STREQUAL "desktop")
    set(GRIDVANE_DESKTOP_SOURCE ${CMAKE_SOURCE_DIR}/${path})
  else()
    message(FATAL_ERROR "assets/shipped.txt: unknown kind \"${kind}\" in \"${line}\"")
  endif()
endforeach()
if(NOT GRIDVANE_SHIPPED_SEASONS OR NOT GRIDVANE_MANUAL_SOURCE OR NOT GRIDVANE_ICON_SOURCE
   OR NOT GRIDVANE_DESKTOP_SOURCE)
  message(FATAL_ERROR "assets/shipped.txt names no season, manual, icon or desktop entry")
endif()
