/*
 * Drives the headless shell through its steps without a window and checks order of events, touch
 * mapping, resizing, restart, storage, clocks, sound records and screenshots. A shell is built
 * from options, given an application factory where the test needs one, and then advanced by
 * runSteps; input sent in between waits for the next step, while a resize acts at once. CanvasApp
 * records touches and resizes, and StoreApp records what an application finds when it is built.
 * The screenshot of real pixels is the one test that needs a GPU.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "CanvasApp.h"
#include "engine/anim/Animatable.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/platform/Store.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace engine::test {
namespace {

// Turns drawing off so that the tests run on machines without GL. The default size equals the
// canvas, which makes one canvas unit one pixel.
HeadlessPlatform::Options noGpu(int width = 640, int height = 960) {
    HeadlessPlatform::Options o;
    o.width = width;
    o.height = height;
    o.gpu = false;
    o.design = kCanvas;
    return o;
}

// Appends its name each time the juggler advances it.
class JugglerProbe : public Animatable {
  public:
    explicit JugglerProbe(std::vector<std::string>& log) : log_(log) {}
    void advanceTime(double) override { log_.push_back("juggler"); }

  private:
    // Shared with the listeners and the timer of the test, so a single list shows the order
    // between them.
    std::vector<std::string>& log_;
};

TEST(HeadlessShell, EachStepDeliversInputThenEnterFrameThenJugglerThenTimers) {
    HeadlessPlatform shell(noGpu());
    CanvasApp* app = nullptr;
    shell.start(canvasAppFactory(app));
    std::vector<std::string> log;
    std::vector<double> frameTimes;
    app->target->addEventListener(TouchEvent::TOUCH, [&](Event&) { log.push_back("touch"); });
    shell.addEventListener(Platform::ENTER_FRAME, [&](Event&) {
        log.push_back("enterFrame");
        // Read inside the handler, because the question is what time a listener sees during its
        // step, not after it.
        frameTimes.push_back(shell.clock().now());
    });
    shell.juggler().add(std::make_shared<JugglerProbe>(log));
    // The interval is as long as one step, so the timer is due once in every step.
    shell.timers().setInterval([&] { log.push_back("timer"); }, 1000.0 / 60.0);

    shell.touch(TouchPhase::Began, 10, 10);
    EXPECT_TRUE(log.empty()) << "a touch waits for the next step";
    shell.runSteps(1);
    shell.touch(TouchPhase::Ended, 10, 10);
    shell.runSteps(1);

    EXPECT_EQ(log, (std::vector<std::string>{"touch", "enterFrame", "juggler", "timer", "touch",
                                             "enterFrame", "juggler", "timer"}));
    ASSERT_EQ(frameTimes.size(), 2u);
    EXPECT_NEAR(frameTimes[0], 1000.0 / 60.0, 1e-6) << "the clock moves before the step runs";
    EXPECT_NEAR(frameTimes[1], 2000.0 / 60.0, 1e-6);
}

TEST(HeadlessShell, PressDragReleaseAtScaleThreeQuartersArriveAtCanvasPoints) {
    HeadlessPlatform shell(noGpu(480, 720));
    CanvasApp* app = nullptr;
    shell.start(canvasAppFactory(app));
    // 480 / 640 = 0.75; the expected points below rest on this scale.
    ASSERT_FLOAT_EQ(app->root->scaleX(), 0.75f);

    struct Case {
        TouchPhase phase;
        float px, py;  // device pixels
        float cx, cy;  // canvas units expected
    };
    // Each canvas point is the pixel divided by 0.75: 270 / 0.75 = 360 and 390 / 0.75 = 520. The
    // release repeats the last drag point, so its own entry shows that a phase change without
    // movement is still reported.
    const Case cases[] = {
        {TouchPhase::Began, 240, 360, 320, 480},
        {TouchPhase::Moved, 270, 390, 360, 520},
        {TouchPhase::Moved, 300, 450, 400, 600},
        {TouchPhase::Ended, 300, 450, 400, 600},
    };
    for (const auto& c : cases) {
        shell.touch(c.phase, c.px, c.py);
        shell.runSteps(1);
    }
    // Must stop here on a mismatch, since the loop below indexes touches by case.
    ASSERT_EQ(app->touches.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(app->touches[i].phase, cases[i].phase);
        EXPECT_NEAR(app->touches[i].canvas.x, cases[i].cx, 1e-3);
        EXPECT_NEAR(app->touches[i].canvas.y, cases[i].cy, 1e-3);
    }
}

TEST(HeadlessShell, ResizeKeepsTheCanvas640UnitsWideAndFiresResize) {
    HeadlessPlatform shell(noGpu());
    CanvasApp* app = nullptr;
    shell.start(canvasAppFactory(app));

    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the width over 640, whatever the height: 1536 / 640 = 2.4. The order matters:
    // each size differs from the one before, the first from the starting size, so each counts as a
    // resize. The last one sets up the repeated size after the loop.
    const Case cases[] = {
        {480, 720, 0.75f}, {720, 1280, 1.125f}, {1536, 2048, 2.4f}, {640, 960, 1.0f}};
    int expectedResizes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        shell.resize(c.width, c.height);
        // Checked without a step in between: the event is sent from within resize.
        EXPECT_EQ(app->resizes, ++expectedResizes);
        EXPECT_EQ(shell.surfaceWidth(), c.width);
        EXPECT_EQ(shell.stage().stageWidth(), c.width);
        EXPECT_EQ(shell.stage().stageHeight(), c.height);
        EXPECT_FLOAT_EQ(app->root->scaleX(), c.scale);
        EXPECT_FLOAT_EQ(shell.overlay().scaleX(), c.scale);
        // The right edge of the surface is canvas x 640, whatever the size.
        EXPECT_NEAR(app->root->globalToLocal({float(c.width), 0}).x, 640.0f, 1e-3);
    }
    shell.resize(640, 960);
    EXPECT_EQ(app->resizes, expectedResizes) << "the same size again is no resize";
}

// Whatever the window's shape and however often it changes, the canvas keeps its portrait
// shape: a touch lands on the canvas point drawn under it, and one beside the column on
// nothing.
TEST(HeadlessShell, ALetterboxedCanvasTakesTouchesThroughItsColumnAfterEveryResize) {
    HeadlessPlatform::Options options = noGpu();
    options.design = kLetterboxedCanvas;
    HeadlessPlatform shell(options);
    CanvasApp* app = nullptr;
    shell.start(canvasAppFactory(app));
    // The scale is the smaller of width / 640 and height / 960. For 1920 x 1080 that is 1080 / 960
    // = 1.125, so the column is 720 wide and starts at (1920 - 720) / 2 = 600. Where the width
    // decides, the column fills the surface and left is 0.
    const struct {
        int width, height;
        float scale, left;  // the column's left edge in pixels
    } cases[] = {
        {1920, 1080, 1.125f, 600}, {600, 1200, 0.9375f, 0},  {400, 300, 0.3125f, 100},
        {640, 960, 1, 0},          {1080, 2340, 1.6875f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        shell.resize(c.width, c.height);
        EXPECT_FLOAT_EQ(app->root->scaleX(), c.scale);
        EXPECT_FLOAT_EQ(shell.overlay().scaleX(), c.scale);
        EXPECT_FLOAT_EQ(shell.overlay().x(), c.left);
        // The application keeps its record across resizes, so it is emptied to count this size
        // alone.
        app->touches.clear();
        // Canvas (320, 480), then a point just left of the column.
        shell.touch(TouchPhase::Began, c.left + 320 * c.scale, 480 * c.scale);
        shell.touch(TouchPhase::Ended, c.left + 320 * c.scale, 480 * c.scale);
        // Where left is 0 this point is at x = -1, off the surface itself, and must be ignored
        // just the same.
        shell.touch(TouchPhase::Began, c.left - 1, 480 * c.scale);
        shell.touch(TouchPhase::Ended, c.left - 1, 480 * c.scale);
        shell.runSteps(1);
        // Two is the press and release on the canvas. All four touches were queued for one step,
        // so the pair beside the column had its chance to arrive.
        ASSERT_EQ(app->touches.size(), 2u) << "the touch beside the column reaches nothing";
        EXPECT_NEAR(app->touches[0].canvas.x, 320, 1e-3);
        EXPECT_NEAR(app->touches[0].canvas.y, 480, 1e-3);
    }
}

TEST(HeadlessShell, SurfaceSizeBelowOnePixelIsRaisedToOne) {
    HeadlessPlatform shell(noGpu());
    shell.resize(0, -5);
    EXPECT_EQ(shell.surfaceWidth(), 1);
    EXPECT_EQ(shell.surfaceHeight(), 1);
    // With the width raised to 1 the scale is 1 / 640, small but usable for mapping points back.
    EXPECT_TRUE(std::isfinite(shell.overlay().scaleX()));
}

TEST(HeadlessShell, BackgroundAndForegroundDispatchDeactivateAndActivateOnce) {
    HeadlessPlatform shell(noGpu());
    std::vector<std::string> events;
    // One list for both types, so it shows their order as well as their number.
    for (const char* type : {Platform::ACTIVATE, Platform::DEACTIVATE})
        shell.addEventListener(type, [&events](Event& e) { events.push_back(e.type); });

    EXPECT_TRUE(shell.active());
    shell.background();
    // The repeated call changes no state and so must send nothing; the same goes for the second
    // foreground.
    shell.background();
    EXPECT_FALSE(shell.active());
    shell.foreground();
    shell.foreground();
    EXPECT_TRUE(shell.active());
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
}

// Counts steps and keeps a number in the store, like a game's saved state.
class StoreApp : public Application {
  public:
    // Everything is read in the constructor, so the fields hold the state at the moment the
    // platform built the application.
    explicit StoreApp(Platform& platform) : store(platform.openStore("test")) {
        startedAt = platform.clock().now();
        firstRandom = platform.random().next();
        // An empty store counts as 0 runs, which makes the first application number 1 and the one
        // after a restart number 2.
        runs = store->get("runs").value_or(0) + 1;
        store->set("runs", runs);
        // Written out now, so that the next application to open the store can find the new count.
        store->flush();
        // The listener captures this and StoreApp does not take it off again, so it must be gone
        // from the platform before the object is.
        platform.addEventListener(Platform::ENTER_FRAME, [this](Event&) { ++frames; });
    }
    std::unique_ptr<Store> store;
    double startedAt = -1, firstRandom = -1;
    long long runs = 0;
    int frames = 0;
};

TEST(HeadlessShell, RestartRebuildsTheApplicationOnTheSameStoreWithTheClockAtZero) {
    const auto storePath = std::filesystem::temp_directory_path() / "tamsinor-restart-test.json";
    // A file left by an interrupted run would make the count start above 1.
    std::filesystem::remove(storePath);
    auto options = noGpu();
    options.storePath = storePath;
    options.seed = 7;
    std::vector<StoreApp*> apps;
    {
        // The inner scope ends the shell before its files are deleted below.
        HeadlessPlatform shell(options);
        shell.start([&apps](Platform& p) {
            auto app = std::make_unique<StoreApp>(p);
            apps.push_back(app.get());
            return app;
        });
        // Moves the clock away from zero, or the check after the restart would prove nothing.
        shell.runSteps(30);
        shell.stage().addChild(std::make_shared<Quad>(10, 10));
        // Copied before the restart, because the pointer to the first application must not be
        // followed afterwards.
        const double firstRandom = apps.back()->firstRandom;

        shell.restart();
        ASSERT_EQ(apps.size(), 2u);
        const StoreApp& second = *apps.back();
        EXPECT_EQ(second.startedAt, 0.0);
        EXPECT_EQ(shell.clock().now(), 0.0);
        EXPECT_EQ(second.runs, 2) << "the store on disk carried over";
        EXPECT_EQ(second.firstRandom, firstRandom) << "the seed starts again";
        // The quad added above stands for anything left on the stage; a restart has to clear it.
        EXPECT_EQ(shell.stage().numChildren(), 0);
        EXPECT_TRUE(shell.overlay().loadingVisible());
        shell.runSteps(3);
        EXPECT_EQ(second.frames, 3) << "the first application's listener is gone";
    }
    std::error_code ec;
    // The store may leave a backup or temporary file beside the main one. With an error code a
    // failed removal does not throw.
    for (const char* suffix : {"", ".bak", ".tmp"})
        std::filesystem::remove(storePath.string() + suffix, ec);
}

// The wall clock starts at the moment given and runs on with the game clock, also across a
// restart, so a script's dates are the same at every run.
TEST(HeadlessShell, WallClockRunsOnFromTheStartMomentAcrossRestarts) {
    auto options = noGpu();
    options.now = HeadlessPlatform::defaultNow();
    // The year counts from 1900 and the month from 0, so 11 is December.
    options.now.tm_year = 2023 - 1900;
    options.now.tm_mon = 11;
    options.now.tm_mday = 31;
    options.now.tm_hour = 23;
    options.now.tm_min = 59;
    options.now.tm_sec = 30;
    HeadlessPlatform shell(options);
    shell.start([](Platform& p) { return std::make_unique<StoreApp>(p); });
    const auto at = [&] {
        const auto t = shell.localTime();
        // An ASSERT would not compile here, since it returns nothing and this lambda returns a
        // string.
        EXPECT_TRUE(t.has_value());
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &*t);
        return std::string(text);
    };
    EXPECT_EQ(at(), "2023-12-31T23:59:30");
    // Sixty steps make a second, so 23:59:30 passes midnight and the turn of the year by one
    // second.
    shell.runSteps(60 * 31);  // 31 s
    EXPECT_EQ(at(), "2024-01-01T00:00:01");
    shell.restart();
    // The restart puts the game clock back to zero, but the date goes on: one more second gives
    // 00:00:02, not 23:59:31.
    shell.runSteps(60);
    EXPECT_EQ(at(), "2024-01-01T00:00:02");
    EXPECT_EQ(HeadlessPlatform(noGpu()).localTime()->tm_year, 2024 - 1900) << "the default";
}

TEST(HeadlessShell, ExportWritesBesideTheStore) {
    const auto folder = std::filesystem::temp_directory_path() / "tamsinor-export-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto options = noGpu();
    options.storePath = folder / "marrowgate6.json";
    HeadlessPlatform shell(options);
    // No application has been started; exporting needs only the platform and its store path.
    const FileExport done = shell.exportFile("history.csv", "a,b\r\n");
    ASSERT_TRUE(done.ok) << done.error;
    EXPECT_EQ(done.where, (folder / "history.csv").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "history.csv"));
    // A name that climbs out of the store's folder is refused.
    EXPECT_FALSE(shell.exportFile("../history.csv", "x").ok);
    std::filesystem::remove_all(folder);
}

TEST(HeadlessShell, TemporaryStoreIsRemovedWithThePlatform) {
    std::filesystem::path path;
    {
        HeadlessPlatform shell(noGpu());
        // Taken while the shell lives, to look for the file after it is gone. No store path was
        // given in the options, so the platform chose this one.
        path = shell.storePath();
        auto store = shell.openStore("marrowgate6");
        store->set("runs", 1);
        ASSERT_TRUE(store->flush());
        // Without the wait the check for the file could run before it is there.
        store->waitForWrites();  // written in the background
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(HeadlessShell, ScreenshotWithoutGlFailsWithAReason) {
    HeadlessPlatform shell(noGpu());
    std::string error;
    EXPECT_FALSE(shell.screenshot("/nonexistent/never.png", &error));
    EXPECT_NE(error.find("GL"), std::string::npos) << error;
}

TEST(HeadlessShell, SoundsAreRecordedAndPlayOnTheStepClock) {
    HeadlessPlatform shell(noGpu());
    // At 60 steps a second, 0.25 s is 15. The checks stand at 14 and 16 steps, so rounding on the
    // fifteenth cannot upset them.
    shell.sounds().define("whistleSnd", 0.25);  // 15 steps
    AudioBackend& audio = shell.audio();
    const auto handle = audio.play("whistleSnd", 0, 0, 0.3);
    shell.runSteps(14);
    EXPECT_TRUE(audio.isPlaying(handle));
    shell.runSteps(2);
    EXPECT_FALSE(audio.isPlaying(handle));
    // The record stays after the sound has ended, so a test can look at it at any later time.
    ASSERT_EQ(shell.sounds().playbacks().size(), 1u);
    EXPECT_EQ(shell.sounds().playbacks()[0].id, "whistleSnd");
    EXPECT_DOUBLE_EQ(shell.sounds().playbacks()[0].startGain, 0.3);
}

TEST(HeadlessShell, OpenUrlIsRecorded) {
    HeadlessPlatform shell(noGpu());
    shell.openURL("https://example.org/en/tamsinor/");
    EXPECT_EQ(shell.openedUrls(), std::vector<std::string>{"https://example.org/en/tamsinor/"});
}

// Rows follow one another from the top, four bytes to a pixel; alpha is dropped to give 0xRRGGBB.
// The point must lie inside the image, as nothing checks it.
std::uint32_t pixelAt(const PixelData& image, int x, int y) {
    const auto* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

TEST(HeadlessShell, ScreenshotShowsTheStageThenTheOverlayAtTheirPixels) {
    // Built without noGpu, which would switch off the drawing this test is about.
    HeadlessPlatform::Options options;
    options.width = 320;
    options.height = 480;
    options.design = kCanvas;
    HeadlessPlatform shell(options);
    if (!shell.hasGpu()) GTEST_SKIP() << "no off-screen GL here: " << shell.gpuError();

    shell.stage().setColor(0x000000);
    // No application scales the stage here, so its units are pixels: the square covers 20 to 120
    // across and 40 to 140 down.
    auto red = std::make_shared<Quad>(100, 100, 0xff0000);
    red->setPosition(20, 40);
    shell.stage().addChild(red);
    // The loading display is part of the overlay and would otherwise be in the picture.
    shell.overlay().hideLoading();
    // In overlay units (scaled by 320 / 640 = 0.5): pixels 70..120 across, 90..140 down, over
    // the right half of the red square.
    auto blue = std::make_shared<Quad>(100, 100, 0x0000ff);
    blue->setPosition(140, 180);
    shell.overlay().addChild(blue);

    const auto path = std::filesystem::temp_directory_path() / "tamsinor-headless-shot.png";
    std::string error;
    ASSERT_TRUE(shell.screenshot(path.string(), &error)) << error;
    const auto image = ImageDecoder::decodeFile(path.string(), &error);
    // Deleted before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 320);
    ASSERT_EQ(image->height, 480);

    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    // The points lie just inside the edges and just outside them. (75, 95) is in both squares and
    // must be blue, as the overlay comes last; (119, 139) is the last pixel of both, while (119,
    // 141) is below them. An upside-down picture would fail, since the squares are near the top.
    const Probe probes[] = {{21, 41, 0xff0000},  {60, 130, 0xff0000}, {119, 139, 0x0000ff},
                            {75, 95, 0x0000ff},  {10, 10, 0x000000},  {125, 60, 0x000000},
                            {119, 141, 0x000000}};
    for (const auto& p : probes) {
        EXPECT_EQ(pixelAt(*image, p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace engine::test
