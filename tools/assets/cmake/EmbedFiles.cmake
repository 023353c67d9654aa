# cmake -DINPUT_DIR=dir -DOUTPUT=file.cpp -P EmbedFiles.cmake
# Writes a source defining assets::embeddedAtlas over every file in INPUT_DIR.
file(GLOB files LIST_DIRECTORIES false ${INPUT_DIR}/*)
list(SORT files)
set(arrays "")
set(entries "")
set(index 0)
foreach(f ${files})
  get_filename_component(stem ${f} NAME_WE)
  file(READ ${f} hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "const unsigned char data${index}[] = {\n${bytes}0};\n")
  string(APPEND entries "        {\"${stem}\", std::string(reinterpret_cast<const char*>(data${index}), ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Generated from the files in ${INPUT_DIR}; do not edit.
#include \"EmbeddedAtlases.h\"

#include <map>

namespace {
${arrays}
}  // namespace

namespace assets {

const std::string& embeddedAtlas(std::string_view name) {
    static const std::map<std::string, std::string, std::less<>> all{
${entries}    };
    static const std::string none;
    const auto it = all.find(name);
    return it == all.end() ? none : it->second;
}

}  // namespace assets
")
file(WRITE ${OUTPUT} "${text}")
