#pragma once

#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Lettering.h"

// Every picture of the art set, each drawn by its own function. Sizes are in pixels, which
// are canvas units at the standard quality the game runs at.
namespace assets::art {

// Pitch.cpp
Surface drawField();         // mown pitch covering the canvas up to 9:21 phones
Surface drawMenuBackdrop();  // the stadium picture "mainmenubg"

// Football.cpp
std::vector<Surface> drawFootballFrames();  // spin loop
Surface drawFootball(int diameter);         // a still ball of any size
Surface drawBallShadow();

// MatchMarks.cpp
Surface drawCone();
Surface drawIndicator();
Surface drawPlayerCircle();
std::vector<Surface> drawPointerFrames();
Surface drawGameOverCircle();

// DecisionClock.cpp
Surface drawTimerOut();
Surface drawTimerIn();
Surface drawTimerHand();

// TutorialArt.cpp
Surface drawTutorialPanel();
Surface drawYellowArrow();
Surface drawSpotOval();

// Buttons.cpp
Surface drawMenuButton(bool pressed);
enum class Icon { Back, SoundOn, SoundOff, Gear };
Surface drawRoundButton(Icon icon, bool pressed);
Surface drawMenuStrip();

// Headers.cpp
Surface drawTitle(const Lettering& type);
Surface drawHeader(const Lettering& type, const std::string& text);
Surface drawCongratulations(const Lettering& type);

// HowToPlay.cpp
Surface drawHowToPlayPage(const Lettering& type, int page);

// MissionsArt.cpp
Surface drawScrollArrow();
Surface drawMissionRow();
Surface drawCup();

// ProgressArt.cpp: the progress screen's mode tabs, and the white pieces its charts are
// drawn with (tinted there): a soft bar for lines (its whole rows CHART_LINE_CORE high in a
// picture 16 high), a dot for points, a star for the best one.
enum class TabLook { Normal, Pressed, Chosen };
constexpr int CHART_LINE_CORE = 8;
Surface drawTab(TabLook look);
Surface drawChartLine();
Surface drawChartDot();
Surface drawChartStar();

// Confetti.cpp
constexpr int PAPER_STYLES = 9;
constexpr int PAPER_FRAMES = 24;
std::vector<Surface> drawPaperFrames(int style);

// AppIcons.cpp: the program's icon. Rounded: a tile with a transparent margin; FullBleed:
// the whole square, for systems that cut their own shape; Maskable: full bleed with the
// picture inside the circle a phone may cut it to.
enum class AppIconStyle { Rounded, FullBleed, Maskable };
Surface drawAppIcon(int size, AppIconStyle style);

}  // namespace assets::art
