/*
 * Downloads asset files into Emscripten's virtual file system and tells callers when each may be
 * read. Both entry points, a batch prefetch and a single readiness query, go through one request
 * step that gives each path an id, its index in the file list. The id travels through the
 * JavaScript fetch and comes back with a status to a static callback, which marks the file arrived
 * or starts the same id again. Entries are not removed, so an id stays valid while its fetch is
 * open.
 */
#include "engine/platform/web/WebFileFetcher.h"

#include <emscripten.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"

namespace {

constexpr int kAttempts = 3;

// clang-format off
// Fetches url into the file system at path, then calls done(self, id, status) from the
// function table: status 200 once written, else the HTTP status, or 0 for a network error.
// Progress counts the bytes of the fetches since the page last had none open; a fetch whose
// size is not known (yet, or at all: a compressed response) counts as the average of those
// known.
EM_JS(void, tamsinor_fetch_file, (const char* url, const char* path, std::intptr_t done,
                                  void* self, int id), {
    var urlText = UTF8ToString(url);
    var pathText = UTF8ToString(path);
    var all = Module.tamsinorFetches || (Module.tamsinorFetches = { files: [], open: 0 });
    if (all.open === 0) all.files = [];
    var mine = { loaded: 0, size: 0 };
    all.files.push(mine);
    var report = function() {
        if (!Module.onFetchProgress) return;
        var loaded = 0, known = 0, sized = 0;
        all.files.forEach(function(f) {
            loaded += f.loaded;
            if (f.size > 0) { known += f.size; ++sized; }
        });
        // With sizes 100 and 300 known and a third file unknown, the total is 400 + 1 * (400 / 2)
        // = 600. With no size known it is 0.
        var total = sized ? known + (all.files.length - sized) * (known / sized) : 0;
        Module.onFetchProgress(loaded, total, all.open);
    };
    var finish = function(status) {
        // An empty or failed fetch counts as one byte, since a size of 0 would mean unknown and be
        // averaged in. The success path has sized its byte array by then.
        mine.size = mine.loaded = Math.max(mine.loaded, 1);
        all.open--;
        report();
        wasmTable.get(done)(self, id, status);
    };
    all.open++;
    report();
    fetch(urlText, { credentials: "same-origin" }).then(function(response) {
        if (!response.ok) return finish(response.status);
        // A compressed response's length is not the length of what the reader hands over.
        var encoded = response.headers.get("Content-Encoding");
        // A missing or unparsable length also ends as 0, the mark for unknown.
        mine.size = encoded ? 0 : Number(response.headers.get("Content-Length")) || 0;
        var reader = response.body.getReader();
        var chunks = [];
        var pump = function() {
            return reader.read().then(function(part) {
                if (part.done) return;
                chunks.push(part.value);
                mine.loaded += part.value.length;
                report();
                return pump();
            });
        };
        return pump().then(function() {
            var bytes = new Uint8Array(mine.loaded);
            var at = 0;
            chunks.forEach(function(chunk) { bytes.set(chunk, at); at += chunk.length; });
            // Writing a file does not create its parent folders, so they are made first.
            FS.mkdirTree(pathText.substring(0, pathText.lastIndexOf("/")));
            FS.writeFile(pathText, bytes);
            finish(200);
        });
    }).catch(function(error) {
        console.warn("fetching " + urlText + ": " + error);
        finish(0);
    });
});
// clang-format on

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

namespace engine {

WebFileFetcher::WebFileFetcher(std::string root) : root_(std::move(root)) {
    while (!root_.empty() && root_.back() == '/') root_.pop_back();
}

std::string WebFileFetcher::urlFor(const std::string& root, const std::string& path) {
    // Under "/assets", the path "/assets2/a.png" fails because character 7 is not a slash, and
    // "/assets/" because no file name follows.
    if (root.empty() || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/' || path.find("/../") != std::string::npos) {
        return {};
    }
    return path.substr(root.front() == '/' ? 1 : 0);
}

void WebFileFetcher::prefetch(const std::vector<std::string>& paths) {
    for (const auto& path : paths) request(path);
}

bool WebFileFetcher::ready(const std::string& path) {
    // Known paths are answered here, because request() returns false for a fetch still on its way
    // too. For a new path, false means it is present or has no address, so there is nothing to
    // wait for.
    if (const auto it = ids_.find(path); it != ids_.end()) return files_[it->second].arrived;
    return !request(path);
}

bool WebFileFetcher::request(const std::string& path) {
    if (ids_.contains(path) || urlFor(root_, path).empty() || exists(path)) return false;
    const int id = static_cast<int>(files_.size());
    files_.push_back({path});
    ids_[path] = id;
    start(id);
    return true;
}

void WebFileFetcher::start(int id) {
    File& file = files_[id];
    ++file.attempts;
    const std::string url = urlFor(root_, file.path);
    // The raw pointer goes with the fetch, so this object must outlive every open one.
    tamsinor_fetch_file(url.c_str(), file.path.c_str(),
                        reinterpret_cast<std::intptr_t>(&WebFileFetcher::done), this, id);
}

void WebFileFetcher::done(void* self, int id, int status) {
    auto& fetcher = *static_cast<WebFileFetcher*>(self);
    File& file = fetcher.files_[id];
    if (status == 200) {
        file.arrived = true;
        return;
    }
    const std::string url = urlFor(fetcher.root_, file.path);
    // Other statuses, such as 404, are given up on at the first answer.
    const bool worthRetrying = status == 0 || status >= 500;
    if (worthRetrying && file.attempts < kAttempts) {
        Log::trace("WebFileFetcher: " + url + " failed (status " + std::to_string(status) +
                   "); trying again");
        fetcher.start(id);
        return;
    }
    Log::warning("WebFileFetcher: cannot fetch " + url + " (status " + std::to_string(status) +
                 " after " + std::to_string(file.attempts) + " attempts)");
    file.arrived = true;  // the reader reports it missing
}

}  // namespace engine
