# Installing the game: the program, its shipped files, the manual page, the
# desktop entry and its icons under a prefix; and the Debian package of all
# that (cpack -G DEB, run by ./package.sh).
if(NOT GRIDVANE_TERMINAL)
  return()
endif()
include(GNUInstallDirs)
# Installing and packaging take what was built (the README and package.sh build
# first), rather than building the whole tree again under a running test suite.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The files every game folder starts with (GRIDVANE_SHIPPED, from
# assets/shipped.txt); the program finds them relative to its own place (see
# platform/game_folder.cpp).
set(GRIDVANE_DATA_DIR share/games/gridvane)

# A program in the build tree finds the same files staged beside it (the
# program depends on gridvane_staged_data where it is defined, in game/).
set(staged_dir ${CMAKE_BINARY_DIR}/${GRIDVANE_DATA_DIR})
set(staged_files)
foreach(path ${GRIDVANE_SHIPPED_PATHS})
  get_filename_component(name ${path} NAME)
  add_custom_command(OUTPUT ${staged_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${path} ${staged_dir}/${name}
    DEPENDS ${path} VERBATIM)
  list(APPEND staged_files ${staged_dir}/${name})
endforeach()
add_custom_target(gridvane_staged_data DEPENDS ${staged_files})

# The manual page and the changelog, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(source ${GRIDVANE_MANUAL_SOURCE} packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(gz ${CMAKE_BINARY_DIR}/generated/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/${source} > ${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source})
endforeach()
set(man_page ${CMAKE_BINARY_DIR}/generated/gridvane.6.gz)
set(changelog ${CMAKE_BINARY_DIR}/generated/changelog.gz)

# The icon at the menu's usual sizes, drawn from its SVG at build time.
set(GRIDVANE_ICON_SIZES 16 32 48 64 128 256)
set(icon_svg ${GRIDVANE_ICON_SOURCE})
find_program(RSVG_CONVERT rsvg-convert)
set(icon_files)
if(RSVG_CONVERT)
  foreach(size ${GRIDVANE_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/generated/icons/${size}/gridvane.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/icons/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
      DEPENDS ${icon_svg} VERBATIM)
    list(APPEND icon_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "Icons in PNG left out: they need rsvg-convert (Debian package librsvg2-bin)")
endif()
add_custom_target(gridvane_install_files ALL DEPENDS ${man_page} ${changelog} ${icon_files})

# Debian keeps games in games/; a link in bin/ puts it on every PATH (root's too).
install(TARGETS gridvane RUNTIME DESTINATION games)
set(bin_link ${CMAKE_BINARY_DIR}/generated/bin/gridvane)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/bin)
file(CREATE_LINK ../games/gridvane ${bin_link} SYMBOLIC)
install(FILES ${bin_link} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME gridvane)
install(FILES ${GRIDVANE_SHIPPED_PATHS} DESTINATION ${GRIDVANE_DATA_DIR})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GRIDVANE_DESKTOP_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog}
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package.
set(GRIDVANE_MAINTAINER "Gridvane developers <gridvane@example.org>" CACHE STRING
    "The Debian package's maintainer")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GRIDVANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "coaching game of American football for the text console")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Gridvane is a single-player American-football coaching game for an 80x25
colour text console. Pick a season and a team for yourself and one for the
computer, then coach a whole game of four quarters play by play: call runs,
options, passes and kicks on offense, and pick the alignment, shift, set,
coverage and rush on defense, against a computer coach that learns your
habits as the game goes on.
.
It plays in a terminal, or in a window of its own (gridvane --window) drawn
as the text console was, with the speaker's tunes and sounds.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
