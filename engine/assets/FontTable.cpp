/*
 * Turns the JSON text of a font table into pairs of font name and file path, checking each entry
 * by itself. load reads the file from the folder and hands its text to parse, which can also be
 * called directly. A fault of the whole table yields none and a reason, while a bad entry only
 * adds a line to refused and the rest go on.
 */
#include "engine/assets/FontTable.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/FileBytes.h"
#include "engine/platform/ShortText.h"

namespace engine {
namespace {

// The explicit length 3 keeps the NUL in the search set; without it the string would end after the
// backslash. So "a.ttf" passes, "sub/a.ttf" does not.
bool plainFileName(const std::string& file) {
    return !file.empty() && file != "." && file != ".." &&
           file.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::optional<FontTable::Read> FontTable::parse(const std::string& text, const std::string& folder,
                                                std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Read> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    if (text.size() > kMaxBytes)
        return fail("is larger than " + std::to_string(kMaxBytes) + " bytes");
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so the
    // next check covers both cases.
    const auto table = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!table.is_object()) return fail("is not a JSON object");
    Read read;
    for (const auto& [name, file] : table.items()) {
        const std::string shownName = "\"" + shortText(name) + "\"";
        if (!file.is_string()) {
            read.refused.push_back(shownName + ": its file is not a text");
            continue;
        }
        const auto& fileName = file.get_ref<const std::string&>();
        const std::string shownFile = "\"" + shortText(fileName) + "\"";
        if (!plainFileName(fileName)) {
            read.refused.push_back(shownName + ": " + shownFile + " is not a file name");
            continue;
        }
        const std::string path = folder + "/" + fileName;
        std::error_code ec;
        // The error_code overload returns false instead of throwing when the path cannot be
        // examined.
        if (!std::filesystem::is_regular_file(path, ec)) {
            read.refused.push_back(shownName + ": " + shownFile + " is not a file in " + folder);
            continue;
        }
        read.entries.push_back({name, path});
    }
    return read;
}

std::optional<FontTable::Read> FontTable::load(const std::string& folder, std::string* error) {
    const std::string path = folder + "/fonts.json";
    std::error_code ec;
    // Checked before reading, so an oversized file is never pulled into memory. If the size cannot
    // be had, the read below supplies the reason.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxBytes) {
        if (error != nullptr)
            *error = path + ": is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::string reason;
    const auto bytes = readFileBytes(path, &reason);
    if (!bytes) {
        if (error != nullptr) *error = reason;
        return std::nullopt;
    }
    auto read = parse(std::string(bytes->begin(), bytes->end()), folder, &reason);
    if (!read && error != nullptr) *error = path + ": " + reason;
    return read;
}

}  // namespace engine
