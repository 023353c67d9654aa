/*
 * Turns queued files into named textures and atlases, a few per call of advanceTime. Paths gather
 * in queue_ until loadQueue moves them into a Batch, and advanceTime works on the front of
 * batches_, so batches finish in the order they were started. An image is decoded by the
 * DecodeWorker, known to its file by a ticket, then becomes a Texture and waits in the batch's
 * held list until queueUploads passes it on. Descriptions are parsed as they come but become
 * atlases after the last file, when each can look up its image. A bad file is recorded and logged,
 * and its batch goes on.
 */
#include "engine/assets/AssetManager.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/assets/ImageDecoder.h"
#include "engine/assets/NamePrefix.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// n & (n - 1) clears the lowest set bit, so a power of two leaves 0: 64 & 63 is 0, while 96 & 95
// is 64. Zero would pass that test too, hence n > 0.
bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// "a/Logo.PNG" gives ".png", and a path without an extension gives "". The lambda takes unsigned
// char because std::tolower is undefined for negative values, which a plain char may hold for
// non-ASCII bytes.
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::optional<std::string> readText(const std::string& path, std::string* error) {
    std::error_code ec;
    // Tested first because on some systems a folder opens like a file and fails only when read.
    // The error_code overload does not throw if the path cannot be examined; the open below then
    // reports the problem.
    if (std::filesystem::is_directory(path, ec)) {
        *error = "cannot open (is a folder)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = std::string("cannot open (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        *error = "read error";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

AssetManager::AssetManager(float scaleFactor, bool mipmaps, std::shared_ptr<FileGate> gate)
    : scaleFactor_(scaleFactor > 0 ? scaleFactor : 1), mipmaps_(mipmaps), gate_(std::move(gate)) {}

std::string AssetManager::nameFromPath(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

void AssetManager::enqueue(const std::string& path, const std::string& name) {
    queue_.push_back({path, name.empty() ? nameFromPath(path) : name});
}

// The key is the registered name, not the path. A second call for a name replaces its place, and
// the entry stays after use, so the same name loaded again is placed again.
void AssetManager::placeWhenLoaded(const std::string& name, const PagePlace& place) {
    placesWhenLoaded_[name] = place;
}

// An empty queue still makes a batch; with no files to take, its step goes straight to the end and
// reports 1.
void AssetManager::loadQueue(ProgressCallback onProgress) {
    Batch batch;
    batch.files = std::move(queue_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new files
    // are enqueued.
    queue_.clear();
    batch.onProgress = std::move(onProgress);
    // Where every file is there at once, the images start decoding now; behind a gate each
    // is asked for when it has arrived.
    if (!gate_) requestImages(batch);
    batches_.push_back(std::move(batch));
}

bool AssetManager::isImage(const std::string& path) {
    const std::string ext = lowerExtension(path);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool AssetManager::cpuMipmaps() const {
    // Made with the decode where it runs on its own threads; without threads (the browser)
    // the step would make them, and the GPU is quicker at it.
    return mipmaps_ && DecodeWorker::kThreaded;
}

void AssetManager::requestImages(Batch& batch) {
    for (auto& file : batch.files) {
        if (file.image == 0 && isImage(file.path))
            file.image = worker_->request(file.path, cpuMipmaps());
    }
}

void AssetManager::fileFailed(const std::string& problem) {
    failures_.push_back(problem);
    Log::warning("asset " + problem);
}

// Counts files whose turn has not come: 3 in the queue plus a batch of 5 with next at 2 gives 3 +
// 3 = 6. A file that failed counts as processed.
std::size_t AssetManager::numQueuedAssets() const {
    std::size_t n = queue_.size();
    for (const auto& b : batches_) n += b.files.size() - b.next;
    return n;
}

void AssetManager::advanceTime(double) {
    if (batches_.empty()) return;
    Batch& batch = batches_.front();
    FileGate* gate = gate_.get();
    // Runs once, when the batch reaches the front, so a batch waiting behind another does not ask
    // for its files yet.
    if (gate && !batch.announced) {
        batch.announced = true;
        std::vector<std::string> paths;
        for (const auto& file : batch.files) paths.push_back(file.path);
        gate->prefetch(paths);
    }
    // Remembered to tell a step that took nothing from one that moved on.
    const std::size_t first = batch.next;
    for (int i = 0; i < FILES_PER_STEP && batch.next < batch.files.size(); ++i) {
        const QueuedFile& next = batch.files[batch.next];
        // Files are taken strictly in order, so one that is late holds back those behind it, even
        // if they have arrived.
        if (gate && !gate->ready(next.path)) break;
        // Leaves the loop instead of blocking in take(). Where steps do wait for decoding, or
        // there is no upload queue, the test is passed over and loadImage blocks until the image
        // is done. A file with no ticket yet also passes; loadImage requests it and takes it in
        // one go.
        if (next.image != 0 && uploads_ && !uploads_->stepsWaitForDecoding() &&
            !worker_->ready(next.image))
            break;
        // next moves on before the file is loaded, whatever the outcome, so a failed file is not
        // tried again.
        loadFile(batch, batch.files[batch.next++]);
    }
    // Waiting for a file, or for the decode of one.
    if (batch.next == first && batch.next < batch.files.size()) return;
    // Must come before buildAtlases, which empties batch.atlases: the descriptions in it tell
    // queueUploads on which page a picture belongs.
    queueUploads(batch);
    // The callback may queue and start another batch, so the state is settled before it runs.
    ProgressCallback onProgress = batch.onProgress;
    float ratio = 1;
    if (batch.next < batch.files.size()) {
        // With 5 files at 2 per step the reports are 0.4, 0.8 and then 1.
        ratio = static_cast<float>(batch.next) / static_cast<float>(batch.files.size());
    } else {
        // While the batch waits for the GPU this is reached again on every step; the list is empty
        // after the first time, so no atlas is built twice.
        buildAtlases(batch);
        // The screen loaded for shows once everything it draws is on the GPU.
        if (waitingForGpu(batch)) return;
        batches_.pop_front();
    }
    if (onProgress) onProgress(ratio);
}

void AssetManager::loadFile(Batch& batch, QueuedFile& file) {
    const std::string ext = lowerExtension(file.path);
    if (isImage(file.path)) {
        loadImage(batch, file);
    } else if (ext == ".xml") {
        loadAtlasDescription(batch, file);
    } else {
        fileFailed(file.path + ": unsupported file type '" + ext +
                   "' (expected .png, .jpg or .xml)");
    }
}

void AssetManager::loadImage(Batch& batch, QueuedFile& file) {
    if (file.image == 0) file.image = worker_->request(file.path, cpuMipmaps());
    // take() removes the request from the worker, so a ticket is good for one call; the exchange
    // sets it back to 0 to match.
    DecodedImage image = worker_->take(std::exchange(file.image, 0));
    if (!image.pixels) {
        // The decoder's reason starts with the path, as every failure's does.
        fileFailed(image.error);
        return;
    }
    // Mipmaps need both sides to be powers of two: 256x128 gets them, 300x256 does not. The sizes
    // are read here because the next statement moves the pixels away.
    const bool mipmaps =
        mipmaps_ && isPowerOfTwo(image.pixels->width) && isPowerOfTwo(image.pixels->height);
    auto texture = Texture::fromPixels(std::move(*image.pixels), scaleFactor_, mipmaps);
    TextureSource& source = *texture->source();
    source.file = file.path;
    if (!image.mipLevels.empty())
        source.mipLevels =
            std::make_shared<const std::vector<PixelData>>(std::move(image.mipLevels));
    // Looked up by registered name. The warning needs both a place on record and place() refusing
    // it; the texture is registered either way.
    if (const auto place = placesWhenLoaded_.find(file.name);
        place != placesWhenLoaded_.end() && !source.place(place->second))
        Log::warning("asset " + file.path + ": the sheet does not fit its place on page '" +
                     place->second.page + "'; drawn as a texture of its own");
    // Without an upload queue nothing is held, and queueUploads returns at once. The source is
    // taken before the next line gives the texture away.
    if (uploads_) batch.held.push_back(texture->source());
    addTexture(file.name, std::move(texture));
}

// Compares file stems, so "sheets/ui.png" finds the texture "ui" whatever its folder. It searches
// all registered textures, which lets a description use an image from an earlier batch.
TexturePtr AssetManager::textureOf(const PendingAtlas& pending) const {
    const std::string& imagePath = pending.description.imagePath;
    if (!imagePath.empty()) {
        auto it = textures_.find(nameFromPath(imagePath));
        if (it != textures_.end()) return it->second;
    }
    auto it = textures_.find(pending.name);
    return it != textures_.end() ? it->second : nullptr;
}

void AssetManager::queueUploads(Batch& batch) {
    if (!uploads_ || batch.held.empty()) return;
    // Looks from next onwards, at files not processed yet. A description that failed to load is
    // behind next and so holds nothing back.
    const bool descriptionsLeft = std::any_of(
        batch.files.begin() + static_cast<std::ptrdiff_t>(batch.next), batch.files.end(),
        [](const QueuedFile& file) { return lowerExtension(file.path) == ".xml"; });
    // In load order, each picture once.
    std::erase_if(batch.held, [&](const std::shared_ptr<TextureSource>& source) {
        bool described = false;
        for (const auto& pending : batch.atlases) {
            const TexturePtr texture = textureOf(pending);
            if (!texture || texture->source() != source) continue;
            described = true;
            // Before the upload: one put on the GPU on its own first would be read from its file
            // again to move onto its page. A place it does not fit is reported with its atlas.
            if (pending.description.page && source->page != *pending.description.page)
                source->place(*pending.description.page);
        }
        // A picture already described goes at once, even if other descriptions are due. With
        // ui.png, ui.xml, bg.png, fg.png, fx.xml at two per step, ui is queued in the first step,
        // while bg and fg wait for the third, when fx.xml has been read.
        if (!described && descriptionsLeft) return false;
        uploads_->add(source);
        batch.uploading.push_back(source);
        return true;
    });
}

// The list holds weak pointers, so a texture released in the meantime, for example one replaced
// under its name, counts as finished and cannot keep the batch from ending.
bool AssetManager::waitingForGpu(const Batch& batch) const {
    if (!uploads_ || !uploads_->drainedEveryFrame()) return false;
    return std::any_of(batch.uploading.begin(), batch.uploading.end(),
                       [this](const std::weak_ptr<TextureSource>& queued) {
                           const auto source = queued.lock();
                           return source && uploads_->holds(*source);
                       });
}

void AssetManager::loadAtlasDescription(Batch& batch, const QueuedFile& file) {
    std::string error;
    auto text = readText(file.path, &error);
    if (!text) {
        fileFailed(file.path + ": " + error);
        return;
    }
    auto description = AtlasDescription::parse(*text, &error);
    if (!description) {
        fileFailed(file.path + ": " + error);
        return;
    }
    batch.atlases.push_back({file.path, file.name, std::move(*description)});
}

void AssetManager::buildAtlases(Batch& batch) {
    for (auto& pending : batch.atlases) {
        const TexturePtr texture = textureOf(pending);
        const std::string& imagePath = pending.description.imagePath;
        // An atlas without its image is reported and passed over, so the remaining ones are still
        // built.
        if (!texture) {
            fileFailed(pending.path + ": no loaded image for the atlas (imagePath '" + imagePath +
                       "', name '" + pending.name + "')");
            continue;
        }
        addTextureAtlas(pending.name, std::make_shared<TextureAtlas>(texture, pending.description,
                                                                     "asset " + pending.path));
    }
    batch.atlases.clear();
}

void AssetManager::addTexture(const std::string& name, TexturePtr texture) {
    if (!texture) return;
    if (textures_.count(name) != 0)
        Log::trace("asset name '" + name + "' replaced by a new texture");
    textures_[name] = std::move(texture);
}

void AssetManager::addTextureAtlas(const std::string& name, TextureAtlasPtr atlas) {
    if (!atlas) return;
    if (atlases_.count(name) != 0) Log::trace("atlas name '" + name + "' replaced by a new atlas");
    atlases_[name] = std::move(atlas);
}

// A texture registered under its own name hides an atlas frame of the same name. The frames are
// searched atlas by atlas, so with a frame in two atlases the one whose atlas name sorts first is
// returned.
TexturePtr AssetManager::getTexture(const std::string& name) const {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    for (const auto& [atlasName, atlas] : atlases_) {
        if (auto t = atlas->getTexture(name)) return t;
    }
    return nullptr;
}

// Shared by getTextures and getTextureNames, so for one prefix and unchanged contents their
// results match index by index. The map also supplies the ascending order.
std::map<std::string, TexturePtr> AssetManager::collect(const std::string& prefix) const {
    // emplace keeps the first entry of a name, which gives getTexture's lookup order.
    std::map<std::string, TexturePtr> found;
    forEachWithPrefix(textures_, prefix, [&](const std::string& name, const TexturePtr& t) {
        found.emplace(name, t);
    });
    for (const auto& [atlasName, atlas] : atlases_) {
        // The two lists are read in parallel, which relies on the atlas returning names and
        // textures in the same order and number for one prefix.
        const auto names = atlas->getNames(prefix);
        const auto textures = atlas->getTextures(prefix);
        for (std::size_t i = 0; i < names.size(); ++i) found.emplace(names[i], textures[i]);
    }
    return found;
}

std::vector<TexturePtr> AssetManager::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    for (auto& [name, t] : collect(prefix)) out.push_back(t);
    return out;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& [name, t] : collect(prefix)) out.push_back(name);
    return out;
}

TextureAtlasPtr AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second;
}

}  // namespace engine
