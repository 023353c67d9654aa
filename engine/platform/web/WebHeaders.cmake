# The browser build uses the same header-only Debian packages as the desktop one, but cannot
# put all of /usr/include on its path (the host's C library headers would shadow
# Emscripten's). Each package's folder is linked into a folder of its own instead.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(package nlohmann rapidxml)
  if(NOT EXISTS /usr/include/${package})
    message(FATAL_ERROR "/usr/include/${package} is missing: install its Debian package "
                        "(scripts/deps)")
  endif()
  file(CREATE_LINK /usr/include/${package} ${web_include}/${package} SYMBOLIC)
endforeach()
target_include_directories(thirdparty_headers SYSTEM INTERFACE ${web_include})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})
