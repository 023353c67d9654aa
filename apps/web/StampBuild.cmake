# cmake -DSITE=folder -DPAGE=index.html -DWORKER=sw.js.in -P StampBuild.cmake
# Names a built web folder by its content and writes the two files that carry the name: the
# page (SITE/index.html, the build in <meta name="tamsinor-build">) and the service worker
# (SITE/sw.js, which caches every file of the folder under that name). Run last, once every
# other file is in place; any changed byte, in a file or in either template, makes a new name.
foreach(var SITE PAGE WORKER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "StampBuild.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(SITE ${SITE} ABSOLUTE)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files index.html sw.js)
# The compressed copies are the same files to the browser: a server sends one or the other.
list(FILTER files EXCLUDE REGEX "\\.gz$")
if(NOT files)
  message(FATAL_ERROR "No web build in ${SITE}")
endif()
list(SORT files)
set(content "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND content "${f} ${h}\n")
endforeach()
foreach(template ${PAGE} ${WORKER})
  file(SHA256 ${template} h)
  string(APPEND content "template ${h}\n")
endforeach()
string(SHA256 digest "${content}")
string(SUBSTRING ${digest} 0 16 build)

set(cached "index.html" ${files})
list(TRANSFORM cached PREPEND "\"")
list(TRANSFORM cached APPEND "\"")
list(JOIN cached ",\n  " listed)

file(READ ${PAGE} page)
string(REPLACE "@TAMSINOR_BUILD@" ${build} page "${page}")
file(WRITE ${SITE}/index.html "${page}")
file(READ ${WORKER} worker)
string(REPLACE "@TAMSINOR_BUILD@" ${build} worker "${worker}")
string(REPLACE "@TAMSINOR_FILES@" "[\n  ${listed},\n]" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
list(LENGTH cached count)
message(STATUS "Web build ${build}: ${count} files for offline play")
