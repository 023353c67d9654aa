#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/assets/AtlasDescription.h"
#include "engine/assets/DecodeWorker.h"
#include "engine/assets/FileGate.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/assets/UploadQueue.h"

namespace engine {

// Loads queued image (.png, .jpg, .jpeg) and atlas description (.xml) files a few per step
// and hands textures out by name. Add it to a juggler: each advanceTime loads at most
// FILES_PER_STEP files and reports the batch's progress. The images of a batch are decoded
// (with their mip levels) on the manager's own worker threads from the moment the batch is
// started; a step takes its files in order and waits for the image it reports next, so the
// progress of every step and every failure come exactly as if the step decoded them itself.
// Given an upload queue, each texture loaded joins it for the renderer to upload ahead of
// its first frame; otherwise the renderer uploads it when first drawn. A picture joins once it
// is placed on its page: while a description of the batch may still come, it waits for it.
// Where the queue is drained every frame, a batch reaches 1 only once its textures have left
// the queue (are wholly on the GPU), and a step does not wait for a decode: it stops at the
// first image not decoded yet and takes it on a later step. None of this needs a GPU.
//
// A description becomes an atlas once its whole batch has loaded, so it may be queued before
// its image: it finds its texture by the file stem of its imagePath, else by its own name,
// and is registered under its own name. The image stays registered as a texture too.
// A missing or broken file is logged as a warning with its path and skipped; the batch still
// reaches 1, and failures() lists it for the program to decide whether it can go on.
class AssetManager : public Animatable {
  public:
    using ProgressCallback = std::function<void(float ratio)>;
    static constexpr int FILES_PER_STEP = 2;

    // gate: where files arrive late (the browser fetches them), the shell's gate; with one, a
    // batch announces its files as it starts and a step in which the next file has not arrived
    // loads nothing and reports no progress. None: every file is there at once.
    explicit AssetManager(float scaleFactor = 1, bool mipmaps = false,
                          std::shared_ptr<FileGate> gate = nullptr);
    // Where loaded textures wait for the GPU (Platform::uploadQueue); none: drawn lazily.
    void setUploadQueue(std::shared_ptr<UploadQueue> uploads) { uploads_ = std::move(uploads); }

    // name defaults to the file name without its folder and extension.
    void enqueue(const std::string& path, const std::string& name = "");
    // Where the image registered as name goes on the GPU when its description is not a file of
    // its batch (one compiled into the program): placed there as it loads, before its upload.
    void placeWhenLoaded(const std::string& name, const PagePlace& place);
    // Starts loading everything queued so far as one batch. onProgress is called from
    // advanceTime with rising ratios in (0, 1]; 1 comes exactly once, after every file of the
    // batch has been processed. A batch started while another loads waits its turn.
    void loadQueue(ProgressCallback onProgress);
    void advanceTime(double seconds) override;
    bool isLoading() const { return !batches_.empty(); }
    // Files enqueued or in a batch that have not been processed yet.
    std::size_t numQueuedAssets() const;

    void addTexture(const std::string& name, TexturePtr texture);
    void addTextureAtlas(const std::string& name, TextureAtlasPtr atlas);

    // Own textures first, then frames of the atlases (in atlas name order); null when none.
    TexturePtr getTexture(const std::string& name) const;
    // Textures and atlas frames whose names begin with prefix, ascending by name, each name
    // once (the one getTexture would return).
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
    TextureAtlasPtr getTextureAtlas(const std::string& name) const;
    // Textures registered under their own names, and atlases (their frames not counted).
    std::size_t numTextures() const { return textures_.size(); }
    std::size_t numTextureAtlases() const { return atlases_.size(); }

    float scaleFactor() const { return scaleFactor_; }
    // Every file that could not be used so far, as "PATH: reason", in order.
    const std::vector<std::string>& failures() const { return failures_; }

    // The name a file registers under when queued without one: "a/b/ui.png" -> "ui".
    static std::string nameFromPath(const std::string& path);

  private:
    struct QueuedFile {
        std::string path;
        std::string name;
        DecodeWorker::Ticket image = 0;  // the worker's request, once made
    };
    struct PendingAtlas {
        std::string path;
        std::string name;
        AtlasDescription description;
    };
    struct Batch {
        std::vector<QueuedFile> files;
        std::size_t next = 0;
        bool announced = false;  // to the file gate
        std::vector<PendingAtlas> atlases;
        ProgressCallback onProgress;
        // Pictures loaded that wait for a description of the batch to place them on a page.
        std::vector<std::shared_ptr<TextureSource>> held;
        // What the batch put on the upload queue.
        std::vector<std::weak_ptr<TextureSource>> uploading;
    };

    static bool isImage(const std::string& path);
    bool cpuMipmaps() const;
    void requestImages(Batch& batch);
    void loadFile(Batch& batch, QueuedFile& file);
    void loadImage(Batch& batch, QueuedFile& file);
    void loadAtlasDescription(Batch& batch, const QueuedFile& file);
    // The loaded texture a description is of: by the stem of its imagePath, else by its name.
    TexturePtr textureOf(const PendingAtlas& pending) const;
    // Places the held pictures whose descriptions have come and queues them for the GPU, and
    // every one left once no description of the batch is still to come.
    void queueUploads(Batch& batch);
    // Whether textures of the batch still wait for the GPU of a queue drained every frame.
    bool waitingForGpu(const Batch& batch) const;
    void buildAtlases(Batch& batch);
    void fileFailed(const std::string& problem);  // "PATH: reason"
    std::map<std::string, TexturePtr> collect(const std::string& prefix) const;

    float scaleFactor_;
    bool mipmaps_;
    std::shared_ptr<FileGate> gate_;
    std::shared_ptr<UploadQueue> uploads_;
    std::vector<QueuedFile> queue_;
    std::deque<Batch> batches_;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, TextureAtlasPtr> atlases_;
    std::map<std::string, PagePlace> placesWhenLoaded_;
    std::vector<std::string> failures_;
    // Last: destroyed first, so no thread outlives what it decodes for.
    std::unique_ptr<DecodeWorker> worker_ = std::make_unique<DecodeWorker>();
};

}  // namespace engine
