# Writes the site's service worker (sw.js) from its source, with the list of
# the site's files it keeps and a version made from their content, so that any
# rebuilt file changes the worker's bytes and browsers install the new build.
#   cmake -DSOURCE=sw.js -DSITE=FOLDER -DFILES=NAME,NAME,... -P sw_version.cmake
# FILES are the site's files (not sw.js), relative to SITE.
foreach(var SOURCE SITE FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "sw_version.cmake needs -D${var}=")
  endif()
endforeach()
string(REPLACE "," ";" names "${FILES}")
set(digests "")
foreach(name IN LISTS names)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 GRIDVANE_SITE_VERSION)
# The page itself is kept under its folder's address too, where it is opened.
set(GRIDVANE_SITE_FILES "./,${FILES}")
configure_file("${SOURCE}" "${SITE}/sw.js" @ONLY)
# Newer than what it was made from even when nothing in it changed, so the
# build does not make it again.
file(TOUCH "${SITE}/sw.js")
