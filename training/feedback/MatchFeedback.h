#pragma once

// What the match tells the user about the decisions: the prompt and reach ring of a decision
// pause, the record of every decision, the lanes of the last one at the end, the game-over
// summary and the replay of the last seconds. The match owns one and feeds it plain values at
// its decision points through the calls below; it reads the figures it was given only to
// measure lanes and to record and replay what they show. Nothing here changes a rule, a point
// or the saved state.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/display/Geometry.h"
#include "training/controls/GameOverSummary.h"
#include "training/feedback/DecisionLog.h"
#include "training/feedback/Lanes.h"
#include "training/feedback/PitchFigures.h"
#include "training/feedback/ReplayBuffer.h"

namespace training {

class ScreenScope;
class DecisionPrompt;
class StrokesView;
class ReplayPlayer;

class MatchFeedback {
  public:
    using Pitch = PitchFigures::Pitch;
    using PassTargetPtr = std::shared_ptr<PassTarget>;

    static constexpr int NOBODY = -1;  // a receiver tap that found no team-mate
    static constexpr std::uint32_t RING_COLOR = 0xFFFFFF;
    static constexpr float RING_ALPHA = 0.3f;
    static constexpr float RING_WIDTH = 3;
    static constexpr int RING_SEGMENTS = 96;
    static constexpr double PROMPT_FADE = 0.25;

    MatchFeedback();
    ~MatchFeedback();
    MatchFeedback(const MatchFeedback&) = delete;
    MatchFeedback& operator=(const MatchFeedback&) = delete;

    // The match's figures are built. Every call before this one does nothing. `lesson` says
    // whether a guided lesson runs: its scripted taps are no decisions and get no prompt.
    // recordOn: what advances the recorder after each step of the match's figures (the
    // match's pace); none: the root's juggler.
    void attach(ScreenScope& match, Pitch pitch, std::function<bool()> lesson,
                engine::Juggler* recordOn = nullptr);

    // A Classic match paused for a decision (kinds pass and position), at game time now (ms).
    void decisionOpened(DecisionKind kind, double nowMs);
    // The ball reached a figure: the start of the next Blitz pass or move order's time.
    void ballArrived(double nowMs);
    // A receiver tapped (kinds pass and blitzPass) by the user's figure, which holds the
    // ball: the pass goes to `to`, a team-mate's spot (id `mate`) or a spot where nobody is
    // (NOBODY); `bonus` the points the match gave for it.
    void receiverChosen(DecisionKind kind, engine::Point to, int mate, int bonus, double nowMs);
    // A spot tapped (kinds position and move) and taken: the user's figure was heading for
    // `before`, and now heads for its new target; `holder` has the ball.
    void spotChosen(DecisionKind kind, const PassTargetPtr& holder, engine::Point before, int bonus,
                    double nowMs);
    // A spot tapped beyond the wrong-position reach: in a position pause a position, else a
    // move order.
    void spotRefused(const PassTargetPtr& holder, engine::Point tap, double nowMs);
    // The decision clock ran out after the whole allowance.
    void clockRanOut(const PassTargetPtr& holder, int allowanceMs);
    // A step of play (not a paused one) has placed the figures; what it draws is recorded for
    // the replay once the step's clips have moved on to their frames (allocates nothing).
    void stepped();
    // The match is over: the prompt goes, recording stops, and the overlay gets its summary
    // and, for a Classic match that ended on a decision, the lanes and REPLAY.
    GameOverFeedback matchEnded(const std::string& reason, int passes);
    // The back button was pressed: what a decision asks goes with it (the match is left
    // unanswered, and is never resumed).
    void matchLeft();
    // PLAY AGAIN: a new match on the same figures.
    void restarted(double nowMs);

    // Plays the last seconds again, then calls done (at once when nothing was recorded).
    void replay(std::function<void()> done);

    const DecisionLog& log() const { return log_; }
    const std::vector<Lane>& lastLanes() const { return lanes_; }
    std::optional<std::string> prompt() const;
    // The reach ring's centre while it shows.
    std::optional<engine::Point> ring() const;
    bool replaying() const;
    const ReplayBuffer* recording() const { return buffer_ ? &*buffer_ : nullptr; }

    // The driver's keys of the match: prompt, decisions, lanes, replaying.
    nlohmann::json dumpState() const;

  private:
    // The prompt and the reach ring hidden.
    void hideCues();
    class Recorder;

    bool listening() const;
    void recordDrawn();
    // ms since the decision began: the pause, else the ball's arrival or the last tap.
    int msSince(double nowMs) const;
    void closeDecision(double nowMs);
    void noteLanes(const PassTarget* holder, std::optional<int> chosen);
    std::optional<double> bestReceiverClearance() const;
    void add(const DecisionRecord& record);

    ScreenScope* match_ = nullptr;
    std::unique_ptr<ScreenScope> scope_;
    std::optional<PitchFigures> figures_;
    std::function<bool()> lesson_;
    DecisionLog log_;
    std::optional<ReplayBuffer> buffer_;
    std::unique_ptr<ReplayPlayer> player_;
    std::shared_ptr<DecisionPrompt> prompt_;
    engine::TweenPtr promptFade_;  // each pause's fade-in, the same tween again
    std::shared_ptr<StrokesView> ring_;

    std::optional<DecisionKind> open_;  // the Classic pause waiting for a tap
    double openedAt_ = 0;
    double since_ = 0;  // the ball's arrival or the last tap, whichever came later
    std::shared_ptr<Recorder> recorder_;
    bool recording_ = false;
    bool playStep_ = false;
    bool over_ = false;
    std::vector<Lane> lanes_;  // of the last decision
    bool lanesShown_ = false;
};

}  // namespace training
