#include "engine/platform/FileStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/StoreFile.h"
#include "engine/platform/StoreText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, long long>;

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    // Appends to the full name: "save.json" becomes "save.json.bak", not "save.bak".
    return p.string() + suffix;
}

// What becomes of the values a failed write left out.
constexpr const char* kForTheNextFlush = "the values stay in memory for the next flush";
constexpr const char* kLostAtClose =
    "the store is closing, so the values since the last good save are not on the device";

void logFor(const fs::path& path, const std::string& what) {
    Log::warning("store '" + path.string() + "': " + what);
}

std::string lastError() {
    return std::strerror(errno);
}

struct FileContents {
    // Missing is an ordinary first start, while Damaged also covers a file that is there but
    // cannot be examined or opened.
    enum class State { Missing, Good, Damaged } state = State::Missing;
    Values values;
    StoreText::Documents documents;
    std::vector<std::string> dropped;  // entries left out of a file that is good otherwise
    std::string problem;
};

FileContents damaged(std::string problem) {
    // The problem is worded to follow "the file", as in "damaged: the file is not a regular file".
    return {FileContents::State::Damaged, {}, {}, {}, std::move(problem)};
}

FileContents readStoreFile(const fs::path& path, const DocumentKeys& documentKeys) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // Tested before ec, because status() may set ec for a path that does not exist too.
    if (status.type() == fs::file_type::not_found) return {};
    if (ec) return damaged("cannot be checked (" + ec.message() + ")");
    if (status.type() != fs::file_type::regular) return damaged("is not a regular file");
    // Too large a file is refused before a byte of it is read.
    if (const auto size = fs::file_size(path, ec); !ec && size > StoreText::kMaxBytes) {
        return damaged("is " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(StoreText::kMaxBytes) + " a store may hold");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return damaged("cannot be opened (" + lastError() + ")");
    std::ostringstream text;
    // An empty file sets failbit on the output stream, not on in, so it goes on to the parser as
    // empty text.
    text << in.rdbuf();
    if (in.bad()) return damaged("cannot be read");

    std::string problem;
    auto parsed = StoreText::parse(text.str(), &problem, documentKeys);
    if (!parsed) return damaged(problem);
    return {FileContents::State::Good,
            std::move(parsed->values),
            std::move(parsed->documents),
            std::move(parsed->dropped),
            {}};
}

// The first PATH.damaged-N that does not exist yet, so no copy kept aside is overwritten.
std::optional<fs::path> freeAsideName(const fs::path& path) {
    // A name whose existence cannot be determined is skipped as if taken. With .damaged-1 present,
    // the result is .damaged-2.
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = withSuffix(path, ".damaged-" + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(aside, ec) && !ec) return aside;
    }
    logFor(path, "could not be kept aside: no free .damaged-N name");
    return std::nullopt;
}

// Moves a damaged file out of the way, so nothing is lost.
void setAside(const fs::path& path) {
    const auto aside = freeAsideName(path);
    if (!aside) return;
    // Once PATH is renamed away, the next flush() finds nothing to move to .bak, so the damaged
    // file does not replace a good backup.
    if (std::rename(path.c_str(), aside->c_str()) == 0) {
        logFor(path, "kept aside as '" + aside->string() + "'");
    } else {
        logFor(path, "could not be kept aside as '" + aside->string() + "' (" + lastError() + ")");
    }
}

// Copies a file whose good values are still in use, leaving it in place until the next flush.
void copyAside(const fs::path& path) {
    const auto aside = freeAsideName(path);
    if (!aside) return;
    std::error_code ec;
    if (fs::copy_file(path, *aside, fs::copy_options::none, ec)) {
        logFor(path, "a copy kept aside as '" + aside->string() + "'");
    } else {
        logFor(path,
               "could not be copied aside as '" + aside->string() + "' (" + ec.message() + ")");
    }
}

// A few lines name the entries left out; the rest are counted.
void logDropped(const fs::path& path, const std::vector<std::string>& dropped) {
    // With 11 entries dropped, 8 are named and the last line reports 3 more.
    constexpr std::size_t kNamed = 8;
    for (std::size_t i = 0; i < dropped.size() && i < kNamed; ++i) {
        logFor(path, dropped[i] + "; it falls back to its default");
    }
    if (dropped.size() > kNamed) {
        logFor(path, std::to_string(dropped.size() - kNamed) + " more values left out");
    }
}

}  // namespace

FileStore::FileStore(fs::path path, DocumentKeys documentKeys, Writing writing)
    : path_(std::move(path)), documentKeys_(std::move(documentKeys)) {
    if (writing == Writing::Background) {
        writer_ = std::make_unique<BackgroundWriter>(
            [path = path_](const std::string& text) { return storeFile::replace(path, text); });
    }
    const fs::path tmp = withSuffix(path_, ".tmp");
    const fs::path bak = withSuffix(path_, ".bak");
    std::error_code ec;
    if (fs::exists(tmp, ec)) {
        logFor(path_, "discarding '" + tmp.string() + "' left by an interrupted write");
        fs::remove(tmp, ec);
    }

    const FileContents current = readStoreFile(path_, documentKeys_);
    if (current.state == FileContents::State::Good) {
        replaceAll(current.values, current.documents);
        if (!current.dropped.empty()) {
            logDropped(path_, current.dropped);
            keepAside(std::to_string(current.dropped.size()) + " bad values left out");
        }
        return;
    }
    if (current.state == FileContents::State::Damaged) {
        logFor(path_, "damaged: the file " + current.problem);
        setAside(path_);
    }

    const FileContents backup = readStoreFile(bak, documentKeys_);
    if (backup.state == FileContents::State::Good) {
        logFor(path_, "using the backup '" + bak.string() + "'");
        replaceAll(backup.values, backup.documents);
        logDropped(bak, backup.dropped);
        return;
    }
    if (backup.state == FileContents::State::Damaged) {
        logFor(path_, "backup '" + bak.string() + "' damaged too: the file " + backup.problem);
        setAside(bak);
    }
    if (current.state == FileContents::State::Damaged ||
        backup.state == FileContents::State::Damaged) {
        logFor(path_, "no good copy left; starting empty");
    }
}

FileStore::~FileStore() {
    if (!writer_) return;
    writer_->wait();
    collect(kLostAtClose);
}

void FileStore::keepAside(const std::string& why) {
    logFor(path_, why);
    std::error_code ec;
    // One copy per opening is enough: it holds everything the device had. A write under way
    // finishes first: between its renames there is no PATH to copy.
    if (!keptAside_) waitForWrites();
    if (!keptAside_ && fs::is_regular_file(path_, ec)) {
        keptAside_ = true;
        copyAside(path_);
    }
    // The values kept are written at once, so the next start does not meet the bad one again.
    flush();
}

bool FileStore::flush() {
    std::string text = StoreText::format(all(), documents());
    if (!writer_) {
        note(storeFile::replace(path_, text), kForTheNextFlush);
        return !behind_;
    }
    collect(kForTheNextFlush);
    writer_->post(std::move(text));
    return !behind_;
}

void FileStore::waitForWrites() {
    if (!writer_) return;
    writer_->wait();
    collect(kForTheNextFlush);
}

void FileStore::collect(const char* then) {
    for (auto& outcome : writer_->finished()) note(std::move(outcome), then);
}

void FileStore::note(std::optional<std::string> error, const char* then) {
    behind_ = error.has_value();
    if (error) logFor(path_, "not saved: " + *error + "; " + then);
}

}  // namespace engine
