#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/assets/TextureAtlas.h"

namespace engine {
class Juggler;
class Platform;
}  // namespace engine

namespace training {

// Every image of the game, loaded in two batches (menus at start-up, the figures' sheets, the
// team's and the defenders', when the first match opens) and handed out by name.
class Assets {
  public:
    // Sheets of power-of-two sizes get their smaller levels.
    static constexpr bool kMipmaps = true;
    static inline std::shared_ptr<engine::AssetManager> manager;
    static inline std::string prefix;
    static inline int scale = 1;
    // 1..5 team figures ("player11".."player51"), 6..10 defenders ("In1".."In5"); 0 unused.
    static inline std::vector<engine::TextureAtlasPtr> playerAtlases;
    static inline engine::TexturePtr confettiTexture;
    static inline engine::TextureAtlasPtr confettiAtlas;
    static inline bool gameAssetsLoaded = false;

    // Where the files are, which loop drives loading and what it waits on (the platform's file
    // gate, none where every file is there at once); set by the application first.
    // uploads: the platform's queue of textures for the GPU (none: uploaded when drawn).
    static void setup(std::string assetRoot, engine::Juggler* juggler,
                      std::shared_ptr<engine::FileGate> fileGate = nullptr,
                      std::shared_ptr<engine::UploadQueue> uploads = nullptr);

    // Has the platform make the GPU pages the sheets go on before the first frame (the list
    // the asset build wrote beside the descriptions).
    static void reservePages(engine::Platform& platform);
    static void init();
    static void loadAssets();
    static void assetsReady();
    static void loadGameAssets();
    static void gameAssetsReady();

    static engine::TexturePtr getTextureByName(const std::string& name);
    static std::vector<engine::TexturePtr> getTexturesByName(const std::string& prefix);

    // Back to the state before init (a new run of the application).
    static void reset();

  private:
    static bool allLoaded();
    static void enqueue(const std::string& file);
    static engine::TextureAtlasPtr atlasFromEmbedded(const std::string& textureName,
                                                     const std::string& descriptionName);
    static inline std::string root_;
    static inline engine::Juggler* juggler_ = nullptr;
    static inline std::shared_ptr<engine::FileGate> fileGate_;
    static inline std::shared_ptr<engine::UploadQueue> uploads_;
};

}  // namespace training
