# cmake -DBUILD_DIR=build -DWORK_DIR=dir -DSCRIPT=file -P InstalledRun.cmake
# Installs the build into a prefix, moves the prefix elsewhere, and plays the installed
# headless driver from there through SCRIPT to a match: the installed copy must find every
# asset in its own share/tamsinor, with no warning on the way.
function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/installed
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc)
  fail("cmake --install failed: ${err}")
endif()
set(prefix ${WORK_DIR}/moved)
file(RENAME ${WORK_DIR}/installed ${prefix})
foreach(file bin/tamsinor-headless share/tamsinor/sd/ui.xml share/tamsinor/en/tamsinor/index.html)
  if(NOT EXISTS ${prefix}/${file})
    fail("the install has no ${file}")
  endif()
endforeach()

set(ENV{TAMSINOR_TRACE} 1)
set(ENV{ALSOFT_DRIVERS} null)
execute_process(
  COMMAND ${prefix}/bin/tamsinor-headless --trace --store ${WORK_DIR}/store.json --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE ${WORK_DIR}/stderr.txt "${err}")
if(rc)
  fail("the installed driver exited with ${rc}:\n${err}")
endif()
string(FIND "${err}" "Assets in ${prefix}/share/tamsinor\n" at)
if(at LESS 0)
  fail("the installed driver did not take its assets from ${prefix}/share/tamsinor (see ${WORK_DIR}/stderr.txt)")
endif()
# Warnings and errors, and the asset manager's lines, which are all about a file it could not use.
string(REGEX MATCHALL "(^|\n)(warning: |error: |asset )[^\n]*" complaints "${err}")
if(complaints)
  fail("the installed driver complained:${complaints}")
endif()
string(FIND "${err}" "open file://${prefix}/share/tamsinor/en/tamsinor/index.html" at)
if(at LESS 0)
  fail("WEBSITE LINK did not open the installed product page (see ${WORK_DIR}/stderr.txt)")
endif()

# The last line is the final dump.
string(STRIP "${out}" out)
string(REGEX REPLACE "^.*\n" "" last "${out}")
string(JSON screen GET "${last}" screen)
string(JSON loading GET "${last}" loading)
string(JSON mode ERROR_VARIABLE no_match GET "${last}" match mode)
if(no_match OR NOT screen STREQUAL "Game" OR NOT mode STREQUAL "5v2" OR loading)
  fail("no loaded 5v2 match at the end: screen ${screen}, mode ${mode}, loading ${loading}")
endif()
string(JSON players LENGTH "${last}" match outPlayers)
if(NOT players EQUAL 5)
  fail("the match has ${players} players of the user's side, not 5")
endif()
file(SIZE ${WORK_DIR}/match.png png_bytes)
if(png_bytes LESS 20000)
  fail("the match's screenshot is ${png_bytes} bytes: nothing drawn?")
endif()
message(STATUS "The installed copy in ${prefix} played to a 5v2 match")
