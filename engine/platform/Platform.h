#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PageList.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Documents.h"
#include "engine/platform/Store.h"

namespace engine {

class Stage;
class Overlay;
class Juggler;
class Timers;
class Clock;
class Random;
class AudioBackend;
class Renderer;
class FileGate;
class UploadQueue;

// What a game sees of the shell it runs in (desktop window, browser, headless driver).
// Events it dispatches: "enterFrame" once per fixed step (after input, before the juggler),
// "resize" when the surface size changes, "activate" and "deactivate" for foreground and
// background, and "keyDown" (a KeyboardEvent, engine/events/KeyboardEvent.h) for a key
// pressed, with the step's input.
class Platform : public EventDispatcher {
  public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    // Device pixels; it holds the game's design size and its viewport, and the game scales
    // its own root by that.
    virtual Stage& stage() = 0;
    // Drawn above the stage, in design units: the loading indicator and two text fields. The
    // shell keeps it fitted like the game's root.
    virtual Overlay& overlay() = 0;
    virtual Juggler& juggler() = 0;          // advanced once per step
    virtual Timers& timers() = 0;            // interval and one-shot timers on the game clock
    virtual const Clock& clock() const = 0;  // game time in ms since start
    virtual Random& random() = 0;
    virtual AudioBackend& audio() = 0;
    virtual Renderer* renderer() = 0;  // none when there is no GPU (render textures no-op)

    virtual int surfaceWidth() const = 0;   // pixels
    virtual int surfaceHeight() const = 0;  // pixels
    // A store by name, created empty when absent; the keys named hold JSON values of any kind.
    virtual std::unique_ptr<Store> openStore(const std::string& name,
                                             const DocumentKeys& documentKeys = {}) = 0;
    virtual void openURL(const std::string& url) = 0;
    // The wall clock in the player's time zone, for the dates of what the game keeps; none
    // when the device cannot tell. Never for timing: that is clock(). By default the device's
    // own clock.
    virtual std::optional<std::tm> localTime() const;
    // Hands a file the game made to the player: into their documents folder (desktop), as a
    // download (browser), beside the store (headless). fileName is a plain name (see
    // documents::isPlainFileName); any other is refused. By default there is no such place.
    virtual FileExport exportFile(const std::string& fileName, const std::string& contents);
    // The player asked the device for less motion on screen (the browser's
    // prefers-reduced-motion); by default no such wish is known.
    virtual bool prefersReducedMotion() const { return false; }
    // Folder holding the delivered assets (the one with "sd/" inside).
    virtual std::string assetRoot() const = 0;
    // What an asset manager waits on where files arrive late (the browser); none where every
    // file is there at once.
    virtual std::shared_ptr<FileGate> fileGate() const { return nullptr; }
    // Told once, when the application's first screen is up and takes input: a shell may then
    // start what should not compete with it (the browser page's offline copy of the game).
    virtual void firstScreenShown() {}
    // Where an asset manager puts the textures it loads for the renderer to upload ahead of
    // the frames that draw them; none where nothing is drawn.
    virtual std::shared_ptr<UploadQueue> uploadQueue() const { return nullptr; }
    // The GPU pages the game's sheets are placed on, told before they load: a shell that draws
    // has their storage made now, off the frames, and again in any renderer it makes later (a
    // lost WebGL context). mipmapped: as the sheets going there are.
    virtual void reservePages(const std::vector<PageSpec>& pages, bool mipmapped) {
        (void)pages;
        (void)mipmapped;
    }
    // Makes a TTF/OTF file drawable under a font name. False (and a trace line) when the file
    // cannot be used.
    virtual bool registerFont(const std::string& name, const std::string& path) = 0;
    // False between "deactivate" and "activate".
    virtual bool active() const = 0;
    // The window fills the screen. A shell that has no such choice stays as it is (and says
    // so in the trace log).
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    // The game cannot go on (a file it needs is missing or broken): the reason is logged as
    // an error and the shell shows it to the player instead of the game, then stops (the
    // headless driver exits 1). The first reason given is the one shown.
    virtual void fail(const std::string& reason) = 0;
};

}  // namespace engine
