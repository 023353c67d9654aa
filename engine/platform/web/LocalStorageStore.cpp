/*
 * Loads a named store from the browser's localStorage and writes it back whole. The constructor
 * reads the text under the store's name, parses it and fills the values held in memory; from then
 * on storage is touched only by flush, keepAside and the static read and write. Both of these go
 * through small JavaScript functions that catch the browser's exceptions and turn them into text.
 * A bad text is copied under a second key before a flush can replace it.
 */
#include "engine/platform/web/LocalStorageStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/StoreText.h"

namespace {

// The value under key (status 1), none (status 0), or the browser's error (status -1).
// localStorage itself throws when storage is blocked, and setItem when it is full.
// clang-format off
EM_JS(char*, tamsinor_storage_get, (const char* key, int* status), {
    var text;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
        HEAP32[status >> 2] = text === null ? 0 : 1;
    } catch (e) {
        // The error comes back through the same pointer as a stored value would, so only status
        // tells the two apart.
        text = String(e && e.name ? e.name + ": " + e.message : e);
        HEAP32[status >> 2] = -1;
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// Null when written, else the browser's error.
EM_JS(char*, tamsinor_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        var message = String(e && e.name ? e.name + ": " + e.message : e);
        var size = lengthBytesUTF8(message) + 1;
        var copy = _malloc(size);
        stringToUTF8(message, copy, size);
        return copy;
    }
});
// clang-format on

struct FreeDeleter {
    // The JavaScript side allocates its strings with _malloc, so they must be released with free
    // and not delete.
    void operator()(char* p) const { std::free(p); }
};
using JsString = std::unique_ptr<char, FreeDeleter>;

void logFor(const std::string& name, const std::string& what) {
    engine::Log::warning("store '" + name + "' (localStorage): " + what);
}

}  // namespace

namespace engine {

std::optional<std::string> LocalStorageStore::read(const std::string& key, std::string* error) {
    int status = 0;
    const JsString text(tamsinor_storage_get(key.c_str(), &status));
    // An empty stored value still arrives as a non-null pointer to a lone terminator, so it gives
    // an empty string, not nullopt.
    if (status == 1 && text) return std::string(text.get());
    if (status < 0 && error != nullptr) *error = text ? text.get() : "unknown error";
    return std::nullopt;
}

bool LocalStorageStore::write(const std::string& key, const std::string& text, std::string* error) {
    const JsString failure(tamsinor_storage_set(key.c_str(), text.c_str()));
    if (!failure) return true;
    if (error != nullptr) *error = failure.get();
    return false;
}

LocalStorageStore::LocalStorageStore(std::string name, DocumentKeys documentKeys)
    : name_(std::move(name)) {
    std::string error;
    const auto text = read(name_, &error);
    if (!text) {
        // An absent key leaves error empty, so the first start of a new store logs nothing.
        if (!error.empty()) logFor(name_, "cannot be read (" + error + "); starting empty");
        return;
    }
    std::string problem;
    auto parsed = StoreText::parse(*text, &problem, documentKeys);
    if (parsed) {
        replaceAll(std::move(parsed->values), std::move(parsed->documents));
        const auto& dropped = parsed->dropped;
        // With 20 dropped values, 8 get a line of their own and keepAside below still logs the
        // full count.
        for (std::size_t i = 0; i < dropped.size() && i < 8; ++i) {
            logFor(name_, dropped[i] + "; it falls back to its default");
        }
        // Must come after replaceAll, because keepAside ends with a flush of the values in memory.
        if (!dropped.empty()) keepAside(std::to_string(dropped.size()) + " bad values left out");
        return;
    }
    logFor(name_, "damaged: the text " + problem + "; starting empty");
    keepText(*text);
}

void LocalStorageStore::keepAside(const std::string& why) {
    logFor(name_, why);
    std::string error;
    // The copy has to be made before the flush below, which overwrites the stored text.
    if (const auto text = read(name_, &error)) keepText(*text);
    flush();  // the values kept, so the next start does not meet the bad one again
}

void LocalStorageStore::keepText(const std::string& text) {
    std::string error;
    // There is one such key per store, so a later copy replaces the earlier one.
    const std::string aside = name_ + ".damaged";
    if (write(aside, text, &error)) {
        logFor(name_, "its text kept aside under '" + aside + "'");
    } else {
        logFor(name_, "its text could not be kept aside (" + error + ")");
    }
}

bool LocalStorageStore::flush() {
    std::string error;
    if (write(name_, StoreText::format(all(), documents()), &error)) return true;
    logFor(name_, "not saved: " + error + "; the values stay in memory for the next flush");
    return false;
}

}  // namespace engine
