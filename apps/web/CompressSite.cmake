# cmake -DSITE=folder -P CompressSite.cmake
# Writes FILE.gz beside every file of a built web folder that gzip makes at least a tenth
# smaller (the program, the page, the package, the descriptions; PNG, JPEG and Ogg files are
# compressed already), so that a server which sends precompressed files has them, and
# removes every .gz whose file has changed or gone. Run after StampBuild.cmake.
if(NOT DEFINED SITE)
  message(FATAL_ERROR "CompressSite.cmake needs -DSITE=...")
endif()
find_program(GZIP gzip REQUIRED)
get_filename_component(SITE ${SITE} ABSOLUTE)
file(GLOB_RECURSE old LIST_DIRECTORIES false ${SITE}/*.gz)
if(old)
  file(REMOVE ${old})
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false ${SITE}/*)
foreach(f ${files})
  # -n: no name or time inside, so the same file always gives the same bytes.
  execute_process(COMMAND ${GZIP} -9 -n -c ${f} OUTPUT_FILE ${f}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${f}")
  endif()
  file(SIZE ${f} raw)
  file(SIZE ${f}.gz packed)
  math(EXPR limit "${raw} * 9 / 10")
  if(packed GREATER_EQUAL limit)
    file(REMOVE ${f}.gz)
  endif()
endforeach()
