/*
 * Drives the SDL shell with a real window and GL context, mostly by pushing events into SDL's
 * queue. Input moves in two stages: pumpEvents takes events from the queue into the shell, and
 * runSteps then delivers the waiting touches and keys to the application. The fixture opens a
 * window before each test and skips the test where that fails. Scopes that create, draw or destroy
 * the window are marked so that the leak checker leaves the driver's allocations out.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CanvasApp.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/engine/platform/Environment.h"
#include "tests/engine/store/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// SDL's video drivers and Mesa keep some allocations until the process ends (they leak the
// same in a bare SDL program); the leak checker is not to blame us for them.
using DriverAllocations = __lsan::ScopedDisabler;
#else
// Without the address sanitizer there is no leak checker to quiet, so this does nothing and the
// tests can hold one in either build.
struct DriverAllocations {
    DriverAllocations() {}  // user-provided, so a scope holding one is not an unused variable
    ~DriverAllocations() {}
};
#endif

// The shape stays 2:3 while the window shrinks from 480x720. A usable height of 720 leaves 672
// under the title bar, and 672 * 2 / 3 = 448; a usable width of 400 gives 400 * 3 / 2 = 600. The
// smallest size wins over the fit, so 300x400 still gives 320x480, larger than the space there is.
TEST(SdlShell, DefaultWindowIsPortraitTwoByThreeFittedToTheUsableHeight) {
    struct Case {
        int usableWidth, usableHeight, width, height;
    };
    const Case cases[] = {
        {1920, 1080, 480, 720},  // fits as it is
        {1366, 768, 480, 720},   // just fits with a title bar
        {1280, 720, 448, 672},   // shrunk to the height
        {400, 1000, 400, 600},   // shrunk to the width
        {300, 400, 320, 480},    // never below the minimum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableWidth) + "x" + std::to_string(c.usableHeight));
        const SDL_Point size = SdlPlatform::fittedWindowSize(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
    }
}

// A real window: SDL's off-screen video driver (EGL, no X server) unless SDL_VIDEODRIVER
// names another one.
class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override { open(480, 720, kCanvas); }
    // Apart from SetUp so that a derived fixture can open a window of another size and design.
    void open(int width, int height, DesignSize design) {
        // Has to come before create(), since SDL picks its driver when video starts. A hint set
        // this way gives way to the environment variable of the same name.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SdlPlatform::Options options;
        options.width = width;
        options.height = height;
        options.design = design;
        std::string error;
        {
            DriverAllocations driver;
            shell = SdlPlatform::create(options, &error);
        }
        // Skipping during SetUp keeps the test body from running, so the bodies can use `shell`
        // without a null check.
        if (!shell) GTEST_SKIP() << "no SDL window with GL here: " << error;
    }
    void TearDown() override {
        DriverAllocations driver;
        // After a skipped SetUp the pointer is null, which reset() accepts.
        shell.reset();
    }

    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // SDL returns 1 for a queued event, 0 for one a filter dropped and a negative number on
        // failure, so only 1 means that the shell can see it.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void pushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Ties the event to the shell's own window, as in events that come from the system.
        e.button.windowID = SDL_GetWindowID(shell->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void pushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(shell->window());
        // Marks the left button as held, as SDL does during a drag.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }

    std::unique_ptr<SdlPlatform> shell;
};

TEST_F(SdlWindow, OpensWithAnOpenGlEs2Context) {
    int profile = 0, major = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_ES);
    EXPECT_GE(major, 2);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // Searching backwards from index 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(std::string(version).rfind("OpenGL ES", 0), 0u) << version;
    EXPECT_NE(shell->renderer(), nullptr);
    EXPECT_EQ(shell->surfaceWidth(), 480);
    EXPECT_EQ(shell->surfaceHeight(), 720);
    {
        DriverAllocations driver;
        shell->present();
    }
    // GL keeps an error until it is asked for, so this also covers the frame drawn just above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A file for the player goes into their documents folder, under its own name only.
TEST_F(SdlWindow, ExportGoesIntoTheDocumentsFolder) {
    // Locals are destroyed in reverse order, so the folder lasts at least as long as `env`, whose
    // settings point into it.
    TempFolder home;
    Environment env;
    env.set("HOME", home.path().string());
    env.set("XDG_CONFIG_HOME", (home / "config").string());
    std::filesystem::create_directories(home / "config");
    // This is the XDG file that names a user's folders. The unusual name "Papers" shows that the
    // entry is read, and the path expected below shows that $HOME in it is expanded.
    writeFile(home / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    std::filesystem::create_directories(home / "Papers");

    const FileExport done = shell->exportFile("history.csv", "kind\r\n");
    ASSERT_TRUE(done.ok) << done.error;
    EXPECT_EQ(done.where, (home / "Papers" / "history.csv").string());
    EXPECT_EQ(readFile(home / "Papers" / "history.csv"), "kind\r\n");
    EXPECT_FALSE(done.download);
    // Followed literally, this name would put the file in the home folder, one level above the
    // documents folder, so it is refused.
    EXPECT_FALSE(shell->exportFile("../history.csv", "x").ok);

    // The entry still names Papers but the folder is gone, so the export has to fall back to the
    // home folder instead of failing.
    std::filesystem::remove_all(home / "Papers");
    const FileExport atHome = shell->exportFile("history.csv", "kind\r\n");
    ASSERT_TRUE(atHome.ok) << atHome.error;
    EXPECT_EQ(atHome.where, (home / "history.csv").string()) << "no documents folder: home";
}

TEST_F(SdlWindow, MousePressDragReleaseArriveAsTouchesAtTheCanvasPoint) {
    // Set by the factory while the application starts, and not used after stopApplication().
    CanvasApp* app = nullptr;
    shell->startApplication(canvasAppFactory(app));
    // The points expected below rest on this scale: pixel 240, 360 divided by 0.75 is canvas point
    // 320, 480, and 270, 390 is 360, 520.
    ASSERT_FLOAT_EQ(app->root->scaleX(), 0.75f);

    pushButton(SDL_MOUSEBUTTONDOWN, 240, 360);
    pushMotion(270, 390);
    pushButton(SDL_MOUSEBUTTONUP, 270, 390);
    ASSERT_TRUE(shell->pumpEvents());
    EXPECT_TRUE(app->touches.empty()) << "touches wait for the next step";
    shell->runSteps(1);

    ASSERT_EQ(app->touches.size(), 3u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    const Point points[] = {{320, 480}, {360, 520}, {360, 520}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(app->touches[i].phase, phases[i]);
        EXPECT_NEAR(app->touches[i].canvas.x, points[i].x, 1e-3);
        EXPECT_NEAR(app->touches[i].canvas.y, points[i].y, 1e-3);
    }
    shell->stopApplication();
}

TEST_F(SdlWindow, AKeyPressReachesTheGameAtTheNextStepAndFullScreenSetsTheWindow) {
    std::vector<Key> keys;
    shell->addEventListener(KeyboardEvent::KEY_DOWN, [&keys](Event& e) {
        keys.push_back(static_cast<KeyboardEvent&>(e).key);
    });
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.windowID = SDL_GetWindowID(shell->window());
    press.key.state = SDL_PRESSED;
    press.key.keysym.sym = SDLK_ESCAPE;
    push(press);
    // push() takes the event by value and SDL copies it into its queue, so the same struct can be
    // changed and sent again.
    press.key.keysym.sym = SDLK_RETURN;
    push(press);
    ASSERT_TRUE(shell->pumpEvents());
    EXPECT_TRUE(keys.empty()) << "keys wait for the next step";
    shell->runSteps(1);
    EXPECT_EQ(keys, (std::vector<Key>{Key::Escape, Key::Enter}));

    shell->setFullscreen(true);
    EXPECT_TRUE(shell->fullscreen());
    EXPECT_NE(SDL_GetWindowFlags(shell->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    shell->setFullscreen(false);
    EXPECT_FALSE(shell->fullscreen());
    // The desktop flag is made of more than one bit, so zero here means that none of them is left
    // set.
    EXPECT_EQ(SDL_GetWindowFlags(shell->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

// A landscape window shows the canvas in a centred column; the mouse reaches the canvas
// point under it, and the margins reach nothing.
class SdlLandscapeWindow : public SdlWindow {
  protected:
    // Does not call the base SetUp, so just this one window is opened.
    void SetUp() override { open(1200, 600, kLetterboxedCanvas); }
};

TEST_F(SdlLandscapeWindow, TheMouseReachesTheCanvasThroughTheCentredColumn) {
    CanvasApp* app = nullptr;
    shell->startApplication(canvasAppFactory(app));
    // 600 high: 0.625 pixels a unit, a column 400 wide from x 400.
    ASSERT_FLOAT_EQ(app->root->scaleX(), 0.625f);
    ASSERT_FLOAT_EQ(app->root->x(), 400);
    // Pixel 600 is 200 into the column, and 200 / 0.625 = 320; down the window, 300 / 0.625 = 480.
    // The second press, at 399, is one pixel short of the column, so neither it nor its release
    // arrives and two touches remain.
    pushButton(SDL_MOUSEBUTTONDOWN, 600, 300);
    pushButton(SDL_MOUSEBUTTONUP, 600, 300);
    pushButton(SDL_MOUSEBUTTONDOWN, 399, 300);  // beside the column
    pushButton(SDL_MOUSEBUTTONUP, 399, 300);
    ASSERT_TRUE(shell->pumpEvents());
    shell->runSteps(1);
    ASSERT_EQ(app->touches.size(), 2u);
    EXPECT_NEAR(app->touches[0].canvas.x, 320, 1e-3);
    EXPECT_NEAR(app->touches[0].canvas.y, 480, 1e-3);
    {
        DriverAllocations driver;
        shell->present();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    shell->stopApplication();
}

// Asks the window to close after a few steps, and says when it is gone.
class QuittingApp : public Application {
  public:
    // Both references point at variables of the test, which must outlive the application, since
    // the destructor still writes to one of them.
    QuittingApp(Platform& platform, int& frames, bool& destroyed)
        : frames_(frames), destroyed_(destroyed) {
        platform.addEventListener(Platform::ENTER_FRAME, [this](Event&) {
            // Equality and not "at least", so the quit is sent once even if more steps run before
            // the queue is next read.
            if (++frames_ == 3) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    }
    ~QuittingApp() override { destroyed_ = true; }

  private:
    int& frames_;
    bool& destroyed_;
};

TEST_F(SdlWindow, RunStepsOnRealTimeUntilQuitThenDestroysTheApplication) {
    int frames = 0;
    bool destroyed = false;
    // Starts at a value other than 0, so the 0 expected below must have come from run().
    int status = -1;
    {
        DriverAllocations driver;  // it draws frames
        status = shell->run(
            [&](Platform& p) { return std::make_unique<QuittingApp>(p, frames, destroyed); });
    }
    EXPECT_EQ(status, 0);
    // No exact count, because steps already due may still run between sending the quit and reading
    // it.
    EXPECT_GE(frames, 3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(shell->application(), nullptr);
}

TEST_F(SdlWindow, FocusLossDeactivatesAndEndsTheTouchCloseQuits) {
    std::vector<std::string> events;
    // Both listeners write to one list, so the check below covers the order of the two events as
    // well as their number.
    for (const char* type : {Platform::ACTIVATE, Platform::DEACTIVATE})
        shell->addEventListener(type, [&events](Event& e) { events.push_back(e.type); });
    auto windowEvent = [this](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(shell->window());
        e.window.event = what;
        return e;
    };
    // Leaves a touch in progress. No step runs in this test, so what is queued stays there to be
    // counted.
    pushButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    ASSERT_TRUE(shell->pumpEvents());
    // Handed straight to the shell instead of going through the queue, so its effect can be
    // checked before the next event.
    shell->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(shell->active());
    EXPECT_EQ(shell->queuedTouches(), 2u) << "began, then ended by the focus loss";
    shell->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));

    shell->handleEvent(windowEvent(SDL_WINDOWEVENT_CLOSE));
    // The close request shows up here: false from pumpEvents is how the shell reports that it
    // should stop.
    EXPECT_FALSE(shell->pumpEvents());
}

}  // namespace
}  // namespace engine::test
