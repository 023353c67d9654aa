/*
 * Loads the images in two batches through one shared asset manager and turns the results into the
 * textures and atlases the screens read. The setup call comes first, since init builds the manager
 * from what it stored and queues the menu batch at once. The game's juggler then steps the
 * manager, and the progress callback of each batch hands over when it reports 1: the menu batch to
 * Main, the figures' batch to the running Game. A failed file ends that path before the handover.
 * Reset drops everything, so a new run has to begin again with setup.
 */
#include "training/Assets.h"

#include "EmbeddedAtlases.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/PageList.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Main.h"
#include "training/System.h"
#include "training/game/Game.h"

namespace training {

// Only stores its arguments. The juggler is kept as a plain pointer and not owned, so reset has to
// run while it still exists.
void Assets::setup(std::string assetRoot, engine::Juggler* juggler,
                   std::shared_ptr<engine::FileGate> fileGate,
                   std::shared_ptr<engine::UploadQueue> uploads) {
    root_ = std::move(assetRoot);
    juggler_ = juggler;
    fileGate_ = std::move(fileGate);
    uploads_ = std::move(uploads);
}

void Assets::reservePages(engine::Platform& platform) {
    std::string error;
    const auto pages = engine::parsePageList(assets::embeddedAtlas("pages"), &error);
    // An error in the list is only a warning: whatever pages the parser returned are still
    // reserved below.
    if (!error.empty())
        engine::Log::warning("the list of texture pages: " + error +
                             "; that page is made when its first sheet loads");
    platform.reservePages(pages, kMipmaps);
}

// Reads System::hd(), so System::init has to come first. With a root of "assets" and hd on, prefix
// becomes "assets/hd" and scale 2.
void Assets::init() {
    prefix = root_ + (System::hd() ? "/hd" : "/sd");
    scale = System::hd() ? 2 : 1;
    manager =
        std::make_shared<engine::AssetManager>(static_cast<float>(scale), kMipmaps, fileGate_);
    manager->setUploadQueue(uploads_);
    loadAssets();
}

// Joins without a separator, so a file name has to begin with a slash: "/ui.png" under "assets/sd"
// gives "assets/sd/ui.png".
void Assets::enqueue(const std::string& file) {
    manager->enqueue(prefix + file);
}

void Assets::loadAssets() {
    for (const char* file : {"/ui.png", "/ui.xml"}) enqueue(file);
    // Goes to the manager directly because this file gets a name of its own, which the helper has
    // no parameter for.
    manager->enqueue(prefix + "/menubg.jpg", "mainmenubg");
    for (const char* file : {"/ball.png", "/ball.xml", "/gameElements.png", "/gameElements.xml",
                             "/field.jpg", "/papers.png", "/gameOverCircle.png"}) {
        enqueue(file);
    }
    // The confetti's description is compiled in: its sheet goes onto its page before its upload.
    std::string error;
    if (const auto papers =
            engine::AtlasDescription::parse(assets::embeddedAtlas("papersXML"), &error);
        papers && papers->page)
        manager->placeWhenLoaded("papers", *papers->page);
    // The callback also hears of partial progress; only the exact value 1 ends the batch.
    manager->loadQueue([](float ratio) {
        if (ratio == 1.0f) assetsReady();
    });
    // The loader works a few files per step on the game loop.
    if (juggler_ != nullptr) juggler_->add(manager);
}

// Pairs a loaded texture with a description compiled into the program. Returns null, with a trace
// line, when the texture is missing, the description is empty or it does not parse, so callers may
// end up storing a null atlas.
engine::TextureAtlasPtr Assets::atlasFromEmbedded(const std::string& textureName,
                                                  const std::string& descriptionName) {
    auto texture = manager->getTexture(textureName);
    const std::string& xml = assets::embeddedAtlas(descriptionName);
    if (!texture || xml.empty()) {
        engine::Log::trace("atlas " + textureName + " not built: " +
                           (!texture ? "texture missing" : "no description " + descriptionName));
        return nullptr;
    }
    std::string error;
    auto atlas = engine::TextureAtlas::parse(texture, xml, &error);
    if (!atlas) engine::Log::trace("atlas " + descriptionName + ": " + error);
    return atlas;
}

// A file a screen needs that could not be loaded stops the game with its name, rather than
// showing screens with pieces missing.
bool Assets::allLoaded() {
    if (manager->failures().empty()) return true;
    if (Main::_instance != nullptr) {
        // Only the first failed file is named, even if several are missing.
        Main::_instance->platform().fail("cannot load " + manager->failures().front());
    }
    return false;
}

// The confetti is fetched before Main is told, so it is in place by the time Main chooses its
// first screen. After a failed load Main hears nothing and no screen opens.
void Assets::assetsReady() {
    if (!allLoaded()) return;
    confettiTexture = manager->getTexture("papers");
    confettiAtlas = atlasFromEmbedded("papers", "papersXML");
    if (Main::_instance != nullptr) Main::_instance->assetsReady();
}

void Assets::loadGameAssets() {
    // The figures' sheets, the team's and the defenders': only a match shows them.
    for (int n = 1; n <= 5; ++n) {
        enqueue("/player" + std::to_string(n) + "1.png");
        enqueue("/player" + std::to_string(n) + "1.xml");
    }
    for (int n = 1; n <= 5; ++n) {
        enqueue("/In" + std::to_string(n) + ".png");
        enqueue("/In" + std::to_string(n) + ".xml");
    }
    // Set when the batch is queued, not when it has arrived; the arrival is what gameAssetsReady
    // handles.
    gameAssetsLoaded = true;
    manager->loadQueue([](float ratio) {
        if (ratio == 1.0f) gameAssetsReady();
    });
    if (juggler_ != nullptr) juggler_->add(manager);
}

void Assets::gameAssetsReady() {
    if (!allLoaded()) return;
    // Eleven slots let the figures be indexed from 1. For n = 2, slot 2 takes "player21" and slot
    // 7 takes "In2" with the description "playerXML2".
    playerAtlases.assign(11, nullptr);
    for (int n = 1; n <= 5; ++n) {
        playerAtlases[n] = manager->getTextureAtlas("player" + std::to_string(n) + "1");
        playerAtlases[n + 5] =
            atlasFromEmbedded("In" + std::to_string(n), "playerXML" + std::to_string(n));
    }
    // Without a running match there is nobody to tell; the atlases stay in the list.
    if (Game::_instance != nullptr) Game::_instance->assetsLoaded();
}

// Gives null before init and after reset, when there is no manager.
engine::TexturePtr Assets::getTextureByName(const std::string& name) {
    return manager ? manager->getTexture(name) : nullptr;
}

std::vector<engine::TexturePtr> Assets::getTexturesByName(const std::string& namePrefix) {
    if (!manager) return {};
    return manager->getTextures(namePrefix);
}

void Assets::reset() {
    // Taken off the juggler before the pointer is dropped, or the loop could go on stepping a
    // manager this class has given up.
    if (juggler_ != nullptr && manager) juggler_->remove(manager.get());
    manager.reset();
    playerAtlases.clear();
    confettiTexture.reset();
    confettiAtlas.reset();
    gameAssetsLoaded = false;
    juggler_ = nullptr;
    fileGate_.reset();
    uploads_.reset();
}

}  // namespace training
