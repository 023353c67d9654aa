# The browser build's assets come from a native build: the asset generator draws with cairo
# and cannot run here. TAMSINOR_ASSETS_DIR is that build's generated folder (sd/ and
# embedded/); the embedded atlas descriptions are compiled from it with the generator's own
# script, so both builds carry the same bytes.
set(TAMSINOR_ASSETS_DIR ${PROJECT_SOURCE_DIR}/build/release/assets CACHE PATH
    "A native build's generated asset folder (sd/, embedded/)")
foreach(part sd embedded)
  if(NOT IS_DIRECTORY ${TAMSINOR_ASSETS_DIR}/${part})
    message(FATAL_ERROR
      "No generated assets in ${TAMSINOR_ASSETS_DIR} (${part}/ is missing). Build them "
      "natively first: cmake --preset release && cmake --build --preset release --target "
      "generated_assets tamsinor_embedded; or pass -DTAMSINOR_ASSETS_DIR=FOLDER.")
  endif()
endforeach()

file(GLOB embedded_descriptions CONFIGURE_DEPENDS ${TAMSINOR_ASSETS_DIR}/embedded/*)
set(embed_script ${PROJECT_SOURCE_DIR}/tools/assets/cmake/EmbedFiles.cmake)
set(embedded_cpp ${CMAKE_BINARY_DIR}/generated/EmbeddedAtlases.cpp)
add_custom_command(
  OUTPUT ${embedded_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT_DIR=${TAMSINOR_ASSETS_DIR}/embedded -DOUTPUT=${embedded_cpp}
          -P ${embed_script}
  DEPENDS ${embedded_descriptions} ${embed_script}
  COMMENT "Compiling the embedded atlas descriptions of ${TAMSINOR_ASSETS_DIR} in"
  VERBATIM)
add_library(tamsinor_embedded STATIC ${embedded_cpp})
target_include_directories(tamsinor_embedded PUBLIC ${PROJECT_SOURCE_DIR}/tools/assets/include)
