// Everything of the art set but the player figures: the single pictures, the three menu
// atlases, the confetti sheet with its compiled-in description, and the fonts.
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "art/ImageFiles.h"
#include "art/Pictures.h"
#include "common/AtlasBuilder.h"
#include "common/Generators.h"

namespace assets {

namespace {

using art::Surface;

// Adds a picture to an atlas and to the contact sheet under the same name.
void put(AtlasBuilder& atlas, const Output& out, const std::string& name, const Surface& s) {
    atlas.add(name, s.get());
    out.report.addTexture(name, s.get());
}

// A frame sequence NAME_00, NAME_01... (names sort in playing order).
void putFrames(AtlasBuilder& atlas, const Output& out, const std::string& name,
               const std::vector<Surface>& frames, bool trim = false) {
    std::vector<cairo_surface_t*> raw;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "_%02zu", i);
        atlas.add(name + suffix, frames[i].get(), trim);
        raw.push_back(frames[i].get());
    }
    out.report.addFrames(name, raw);
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

// The settings: the start menu's gear button and the settings screen's title.
void settingsArt(AtlasBuilder& atlas, const Output& out, const art::Lettering& type) {
    put(atlas, out, "settingsNormal", art::drawRoundButton(art::Icon::Gear, false));
    put(atlas, out, "settingsOver", art::drawRoundButton(art::Icon::Gear, true));
    put(atlas, out, "settingsheader", art::drawHeader(type, "SETTINGS"));
}

// The ball, and the newer screens' art: the menus' sheet fills its half of the interface page,
// and this small sheet has room on it.
void ballAtlas(const Output& out, const art::Lettering& type) {
    AtlasBuilder atlas("ball");
    putFrames(atlas, out, "football", art::drawFootballFrames());
    put(atlas, out, "ballShadow", art::drawBallShadow());
    put(atlas, out, "thresholdheader", art::drawHeader(type, "THRESHOLD"));
    settingsArt(atlas, out, type);
    atlas.write(out.sd);
}

// What the match lays on the pitch: cones, markers, the tap pointer, the decision clock,
// the tutorial's panel, arrow and spotlight shape, and the game-over overlay's pictures.
void gameElementsAtlas(const Output& out, const art::Lettering& type) {
    AtlasBuilder atlas("gameElements");
    put(atlas, out, "cone", art::drawCone());
    put(atlas, out, "indicator", art::drawIndicator());
    put(atlas, out, "playerCircle", art::drawPlayerCircle());
    putFrames(atlas, out, "pointer", art::drawPointerFrames(), true);
    put(atlas, out, "timerOut", art::drawTimerOut());
    put(atlas, out, "timerIn", art::drawTimerIn());
    put(atlas, out, "timerHand", art::drawTimerHand());
    put(atlas, out, "greenbg", art::drawTutorialPanel());
    put(atlas, out, "yellowarrowa", art::drawYellowArrow());
    put(atlas, out, "oval", art::drawSpotOval());
    put(atlas, out, "gameoverheader", art::drawHeader(type, "GAME OVER"));
    put(atlas, out, "congratulations", art::drawCongratulations(type));
    atlas.write(out.sd);
}

// The menus: buttons, titles, instruction pages, the missions list and the progress charts.
void uiAtlas(const Output& out, const art::Lettering& type) {
    AtlasBuilder atlas("ui");
    put(atlas, out, "buttonNormal", art::drawMenuButton(false));
    put(atlas, out, "buttonOver", art::drawMenuButton(true));
    put(atlas, out, "menumid", art::drawMenuStrip());
    const struct {
        const char* name;
        art::Icon icon;
    } round[] = {{"pauseButton", art::Icon::Back},
                 {"mute", art::Icon::SoundOn},
                 {"unmute", art::Icon::SoundOff}};
    for (const auto& b : round) {
        put(atlas, out, std::string(b.name) + "Normal", art::drawRoundButton(b.icon, false));
        put(atlas, out, std::string(b.name) + "Over", art::drawRoundButton(b.icon, true));
    }
    put(atlas, out, "header", art::drawTitle(type));
    const struct {
        const char* name;
        const char* text;
    } headers[] = {{"howtoplayheader", "HOW TO PLAY"},
                   {"modeselect", "SELECT MODE"},
                   {"trainingheader", "TRAINING"},
                   {"achievementsheader", "MISSIONS"},
                   {"progressheader", "PROGRESS"}};
    for (const auto& h : headers) put(atlas, out, h.name, art::drawHeader(type, h.text));
    for (int page = 1; page <= 3; ++page)
        put(atlas, out, "howtoplay" + std::to_string(page), art::drawHowToPlayPage(type, page));
    put(atlas, out, "arrow", art::drawScrollArrow());
    put(atlas, out, "achievementBg", art::drawMissionRow());
    put(atlas, out, "cup", art::drawCup());
    put(atlas, out, "tabNormal", art::drawTab(art::TabLook::Normal));
    put(atlas, out, "tabOver", art::drawTab(art::TabLook::Pressed));
    put(atlas, out, "tabChosen", art::drawTab(art::TabLook::Chosen));
    put(atlas, out, "chartLine", art::drawChartLine());
    put(atlas, out, "chartDot", art::drawChartDot());
    put(atlas, out, "chartStar", art::drawChartStar());
    atlas.write(out.sd);
}

// The confetti sheet is delivered as a plain picture; its description is compiled in.
void confetti(const Output& out) {
    AtlasBuilder atlas("papers");
    for (int style = 0; style < art::PAPER_STYLES; ++style)
        putFrames(atlas, out, "paper" + std::to_string(style), art::drawPaperFrames(style));
    writeText(out.embedded / "papersXML.xml", atlas.writeImageOnly(out.sd));
}

void singlePictures(const Output& out) {
    const Surface field = art::drawField();
    art::writeJpeg(field, out.sd / "field.jpg", 90);
    out.report.addTexture("field", field.get());
    const Surface backdrop = art::drawMenuBackdrop();
    art::writeJpeg(backdrop, out.sd / "menubg.jpg", 88);
    out.report.addTexture("mainmenubg", backdrop.get());
    const Surface circle = art::drawGameOverCircle();
    art::writePng(circle, out.sd / "gameOverCircle.png");
    out.report.addTexture("gameOverCircle", circle.get());
}

}  // namespace

void generateArt(const Output& out) {
    const art::Lettering type;
    singlePictures(out);
    ballAtlas(out, type);
    gameElementsAtlas(out, type);
    uiAtlas(out, type);
    confetti(out);
}

}  // namespace assets
