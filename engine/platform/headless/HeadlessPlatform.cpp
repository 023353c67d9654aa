/*
 * Runs the engine's host with no window, so scripts and tests can drive it by calls and get the
 * same dates each time. The constructor settles the store path, the sound backend and, when asked,
 * off-screen GL; start() then builds the application, and restart() builds it again from the kept
 * factory. Drawing depends on renderer_, which is set only when both the context and the renderer
 * came up, while gpuError_ holds the reason otherwise. The clock and msBeforeRestart_ together
 * give the local time, so dates run on across restarts.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cstdio>
#include <random>
#include <system_error>

#include "engine/platform/FileStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::filesystem::path temporaryStorePath() {
    std::random_device device;
    char name[64];
    std::snprintf(name, sizeof name, "tamsinor-store-%08x%08x.json", device(), device());
    return std::filesystem::temp_directory_path() / name;
}

// Each side falls back by itself: a width of 300 with a height of 0 keeps 300 and takes the
// design's height, its fraction cut off.
int orDesign(int side, float design) {
    return side > 0 ? side : static_cast<int>(design);
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(Options options)
    : Host(orDesign(options.width, options.design.width),
           orDesign(options.height, options.design.height), options.seed, options.design),
      storePath_(std::move(options.storePath)),
      now_(options.now),
      assetRoot_(std::move(options.assetRoot)),
      fileGate_(std::move(options.fileGate)) {
    // The member is tested, not the option, because the path has already been moved out of
    // options.
    if (storePath_.empty()) {
        storePath_ = temporaryStorePath();
        temporaryStore_ = true;
    }
    setAudio(&sounds_);
    if (options.gpu) {
        startGpu();
    } else {
        gpuError_ = "off-screen GL not requested";
    }
}

HeadlessPlatform::~HeadlessPlatform() {
    // The application may still use the renderer and sound in its destructor.
    stopApplication();
    // The host's pointers are cleared before the objects they point to go. The renderer goes
    // before the context its GL objects belong to.
    setRenderer(nullptr);
    setAudio(nullptr);
    renderer_.reset();
    context_.reset();
    if (temporaryStore_) {
        // The error code keeps remove from throwing in a destructor. The suffixes cover the file,
        // its backup and a half-written copy.
        std::error_code ec;
        for (const char* suffix : {"", ".bak", ".tmp"})
            std::filesystem::remove(storePath_.string() + suffix, ec);
    }
}

void HeadlessPlatform::startGpu() {
    context_ = OffscreenContext::create(surfaceWidth(), surfaceHeight(), &gpuError_);
    if (!context_) {
        Log::warning("HeadlessPlatform: no off-screen GL (" + gpuError_ + "); nothing is drawn");
        return;
    }
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->isReady()) {
        gpuError_ = "the renderer did not start";
        Log::error("HeadlessPlatform: " + gpuError_ + "; nothing is drawn");
        context_.reset();
        return;
    }
    // The renderer is sized before the host learns of it, and a failed start leaves both renderer_
    // and context_ null.
    renderer->prepare(surfaceWidth(), surfaceHeight());
    renderer_ = std::move(renderer);
    setRenderer(renderer_.get());
}

void HeadlessPlatform::start(ApplicationFactory factory) {
    factory_ = std::move(factory);
    startApplication(factory_);
}

std::tm HeadlessPlatform::defaultNow() {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 5 is June. The weekday stays 0 here;
    // wallClock::later() works it out.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 5;
    t.tm_mday = 1;
    t.tm_hour = 10;
    return t;
}

void HeadlessPlatform::restart() {
    // The time must be added before resetSession() puts the clock back to 0. After runs of 90000
    // ms and 30000 ms, localTime() has moved on 120 seconds, to 10:02:00 from the default start.
    msBeforeRestart_ += clock().now();
    resetSession();
    startApplication(factory_);
}

void HeadlessPlatform::resize(int width, int height) {
    resizeSurface(width, height);
    if (context_ && !context_->resize(surfaceWidth(), surfaceHeight()))
        Log::trace("HeadlessPlatform: the off-screen target kept its old size");
}

bool HeadlessPlatform::render() {
    if (!renderer_) return false;
    // A renderer implies a context, so no check is needed. GL calls go to whichever context is
    // current on the thread.
    context_->makeCurrent();
    renderFrame(*renderer_);
    return true;
}

bool HeadlessPlatform::screenshot(const std::string& path, std::string* error) {
    if (!render()) {
        const std::string reason = "no screenshot without GL: " + gpuError_;
        Log::warning("HeadlessPlatform: " + reason);
        if (error != nullptr) *error = reason;
        return false;
    }
    std::string reason;
    if (!context_->writePng(path, &reason)) {
        Log::warning("HeadlessPlatform: screenshot " + path + " failed: " + reason);
        if (error != nullptr) *error = reason;
        return false;
    }
    return true;
}

std::unique_ptr<Store> HeadlessPlatform::openStore(const std::string& name,
                                                   const DocumentKeys& documentKeys) {
    Log::trace("HeadlessPlatform: store " + name + " in " + storePath_.string());
    // Written off the step, as on the desktop: whoever reads the file waits for the writes.
    return std::make_unique<FileStore>(storePath_, documentKeys, FileStore::Writing::Background);
}

std::optional<std::tm> HeadlessPlatform::localTime() const {
    // Part seconds are cut off: 1999 ms counts as 1 second.
    const auto seconds = static_cast<long long>((msBeforeRestart_ + clock().now()) / 1000);
    return wallClock::later(now_, seconds);
}

FileExport HeadlessPlatform::exportFile(const std::string& fileName, const std::string& contents) {
    FileExport result = documents::write(storePath_.parent_path(), fileName, contents);
    Log::trace("HeadlessPlatform: export " + (result.ok ? result.where : result.error));
    return result;
}

void HeadlessPlatform::openURL(const std::string& url) {
    Log::trace("HeadlessPlatform: open " + url);
    openedUrls_.push_back(url);
}

bool HeadlessPlatform::loadFont(const std::string& name, const std::string& path) {
    // Without a renderer the file still goes through a registry, so the caller gets a result for
    // it either way.
    return renderer_ ? renderer_->fonts().registerFile(name, path)
                     : fontsWithoutGpu_.registerFile(name, path);
}

}  // namespace engine
