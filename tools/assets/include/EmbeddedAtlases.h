#pragma once

#include <string>
#include <string_view>

namespace assets {

// The text of a description compiled into the program, by its name (the file stem of
// embedded/NAME.xml as the asset generator wrote it, e.g. "playerXML1", "papersXML").
// Empty when no description has that name.
const std::string& embeddedAtlas(std::string_view name);

}  // namespace assets
