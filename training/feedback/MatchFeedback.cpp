/*
 * Turns the match's decision calls into log records, on-screen cues, the game-over summary and the
 * replay. A Classic pause runs from decisionOpened to one of the answer calls, which measure the
 * pass lines, add a record, note the lanes and end in closeDecision. Recording takes two calls per
 * step: stepped() marks a step of play, then the Recorder on the juggler captures it through
 * recordDrawn. attach() must come first, since the calls test figures_ before doing any work, and
 * matchEnded() must come before replay(), which plays only once over_ is set.
 */
#include "training/feedback/MatchFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/ScreenScope.h"
#include "training/controls/DecisionPrompt.h"
#include "training/controls/StrokesView.h"
#include "training/feedback/GameOverTexts.h"
#include "training/feedback/ReplayPlayer.h"
#include "training/game/Game.h"
#include "training/game/MatchRules.h"
#include "training/game/Player.h"

namespace training {

namespace {

// Below the drill: past the circle's widest walk and the feet of a figure standing there.
constexpr float kPromptBelowCentre =
    static_cast<float>(Game::playRadius + Game::playRadiusMaxDeviation) + 30;
// Gap kept between the prompt box and the bottom of the visible area when the drill sits too low
// for the normal offset.
constexpr float kPromptBottomMargin = 10;

}  // namespace

// Runs on the root's juggler after the match's own, whose clips turn to the frame the step
// draws: what is recorded is what was on screen.
class MatchFeedback::Recorder : public engine::Animatable {
  public:
    explicit Recorder(MatchFeedback& owner) : owner_(&owner) {}
    void advanceTime(double) override {
        if (owner_ != nullptr) owner_->recordDrawn();
    }
    // The juggler shares ownership of the recorder, so it can outlive its owner. After detach() it
    // reports itself complete, and a late advanceTime does nothing instead of following a dead
    // pointer.
    bool isComplete() const override { return owner_ == nullptr; }
    void detach() { owner_ = nullptr; }

  private:
    MatchFeedback* owner_;
};

// Defined here and not in the header because the unique_ptr members point to types that are only
// forward-declared there.
MatchFeedback::MatchFeedback() = default;

MatchFeedback::~MatchFeedback() {
    if (recorder_) recorder_->detach();
    // The replay puts the figures' pictures back while they still exist.
    player_.reset();
}

// The order matters: the buffer takes its size from figures_ and the player keeps working on them,
// so the figures must be in place before either is made.
void MatchFeedback::attach(ScreenScope& match, Pitch pitch, std::function<bool()> lesson,
                           engine::Juggler* recordOn) {
    match_ = &match;
    scope_ = std::make_unique<ScreenScope>(&match);
    figures_.emplace(std::move(pitch));
    lesson_ = std::move(lesson);
    // The buffer needs 1 to MAX_OBJECTS, so the count is clamped to build it at all. Five outer
    // figures, two defenders and the ball give 8 and are recorded; with 9 the buffer would be
    // built for 8, but recording_ stays false, because capture() accepts only an exact count.
    buffer_.emplace(std::clamp<std::size_t>(figures_->objects(), 1, ReplayBuffer::MAX_OBJECTS));
    player_ = std::make_unique<ReplayPlayer>(*figures_);
    recording_ = figures_->objects() <= ReplayBuffer::MAX_OBJECTS;
    // The match's juggler (the figures' clips) is on the root's before the recorder is.
    match.juggler();
    recorder_ = std::make_shared<Recorder>(*this);
    (recordOn != nullptr ? *recordOn : Main::_instance->juggler()).add(recorder_);

    const auto& v = Main::_instance->viewport();
    prompt_ = std::make_shared<DecisionPrompt>(static_cast<float>(v.visibleX),
                                               static_cast<float>(v.visibleWidth));
    scope_->add(prompt_, RenderEngine::UI);
    ring_ = std::make_shared<StrokesView>();
    // Drawn around the origin, so that placing the view at a figure centres the ring on it.
    ring_->add(StrokesView::circle({0, 0}, static_cast<float>(MatchRules::WRONG_POSITION),
                                   RING_SEGMENTS, RING_COLOR, RING_WIDTH),
               false);
    ring_->setAlpha(RING_ALPHA);
    ring_->setVisible(false);
    // On the pitch, under the figures.
    scope_->add(ring_, 0);
}

// The gate for all decision calls: figures attached, match not over, no lesson running. An empty
// lesson_ counts as no lesson and is tested before the call, since calling an empty std::function
// throws.
bool MatchFeedback::listening() const {
    return figures_ && !over_ && !(lesson_ && lesson_());
}

// Rounds to whole milliseconds and never goes below zero. With a pause opened at 1000, a tap at
// 2350.6 gives 1351; a start time later than nowMs gives 0.
int MatchFeedback::msSince(double nowMs) const {
    const double from = open_ ? openedAt_ : since_;
    return static_cast<int>(std::lround(std::max(0.0, nowMs - from)));
}

// Has to run after the record is made: msSince reads open_ and since_, and both change here. The
// closing time becomes the start of the next interval.
void MatchFeedback::closeDecision(double nowMs) {
    open_.reset();
    since_ = nowMs;
    hideCues();
}

void MatchFeedback::hideCues() {
    if (prompt_) prompt_->hide();
    if (ring_) ring_->setVisible(false);
}

void MatchFeedback::matchLeft() {
    hideCues();
}

void MatchFeedback::add(const DecisionRecord& record) {
    log_.add(record);
}

// Overwrites lanes_ each time, so at the end it holds the last decision noted. A null holder
// leaves the earlier lanes in place.
void MatchFeedback::noteLanes(const PassTarget* holder, std::optional<int> chosen) {
    // Only a Classic match ends on a decision and shows its lanes.
    if (figures_->pitch().blitz || holder == nullptr) return;
    Lanes::into(lanes_, holder->position, figures_->matesOf(holder), figures_->defenders(),
                figures_->pitch().reach, chosen);
}

// Widest clearance among the passes from the user's figure to its team-mates' target spots. Empty
// without a user's figure or team-mates, which callers must tell apart from 0, a fully blocked
// lane.
std::optional<double> MatchFeedback::bestReceiverClearance() const {
    const auto& me = figures_->pitch().me;
    if (!me) return std::nullopt;
    const auto& defenders = figures_->defenders();
    std::optional<double> best;
    for (const auto& m : figures_->matesOf(me.get())) {
        best = std::max(best.value_or(0.0),
                        MatchRules::passLineClearance(me->position, m.spot, defenders));
    }
    return best;
}

void MatchFeedback::decisionOpened(DecisionKind kind, double nowMs) {
    if (!listening()) return;
    open_ = kind;
    openedAt_ = nowMs;
    const auto& v = Main::_instance->viewport();
    // The smaller y wins: the prompt sits below the drill unless that would push the box past the
    // visible bottom, in which case it moves up and may overlap the drill.
    const float y = std::min(
        figures_->pitch().centre.y + kPromptBelowCentre,
        static_cast<float>(v.visibleBottom()) - DecisionPrompt::BOX_HEIGHT - kPromptBottomMargin);
    prompt_->show(
        kind == DecisionKind::pass ? DecisionPrompt::PASS_TEXT : DecisionPrompt::MOVE_TEXT, y);
    // Starts transparent so that the fade has something to raise, also when an earlier fade left
    // the prompt opaque.
    prompt_->setAlpha(0);
    scope_->juggler().renewTween(promptFade_, prompt_, PROMPT_FADE)->fadeTo(1);
    // The reach of the wrong-position rule, where five figures run free along the circle.
    if (kind == DecisionKind::position && figures_->pitch().outPlayers.size() == 5) {
        // Centred on the figure as drawn, not on its logical position, because the rule measures
        // from there too.
        const engine::Point at = figures_->userDrawn();
        ring_->setPosition(at.x, at.y);
        ring_->setVisible(true);
    }
}

// Skips the listening() test, so the start time stays current during a lesson as well. During an
// open pause it has no effect on msSince, which then counts from openedAt_.
void MatchFeedback::ballArrived(double nowMs) {
    if (!figures_) return;
    since_ = nowMs;
}

void MatchFeedback::receiverChosen(DecisionKind kind, engine::Point to, int mate, int bonus,
                                   double nowMs) {
    if (!listening()) return;
    const auto& me = figures_->pitch().me;
    if (me) {
        const auto& defenders = figures_->defenders();
        const double c = MatchRules::passLineClearance(me->position, to, defenders);
        // A Blitz receiver tapped while the ball still flies to the user's figure was chosen
        // before there was anything to wait for.
        const int ms = kind == DecisionKind::blitzPass && !me->haveBall ? 0 : msSince(nowMs);
        // Without team-mates to compare with, the chosen lane counts as the best one, so the tap
        // is not measured against nothing.
        add(DecisionRecord::receiver(kind, ms, mate != NOBODY, c,
                                     bestReceiverClearance().value_or(c), bonus,
                                     figures_->pitch().reach));
        noteLanes(me.get(), mate != NOBODY ? std::optional<int>(mate) : std::nullopt);
    }
    closeDecision(nowMs);
}

// Expects the match to have set the new target already: me->targetPosition is the spot taken, and
// `before` is the only trace of the old one. Both are measured from the holder, as is the best
// spot on offer.
void MatchFeedback::spotChosen(DecisionKind kind, const PassTargetPtr& holder, engine::Point before,
                               int bonus, double nowMs) {
    if (!listening()) return;
    const auto& me = figures_->pitch().me;
    if (holder && me) {
        const auto& defenders = figures_->defenders();
        const engine::Point from = holder->position;
        const double best =
            DecisionRecord::bestClearanceOver(from, figures_->userSpots(), defenders);
        add(DecisionRecord::spot(kind, msSince(nowMs),
                                 MatchRules::passLineClearance(from, before, defenders),
                                 MatchRules::passLineClearance(from, me->targetPosition, defenders),
                                 best, bonus, figures_->pitch().reach));
        noteLanes(holder.get(), me->id());
    }
    closeDecision(nowMs);
}

void MatchFeedback::spotRefused(const PassTargetPtr& holder, engine::Point tap, double nowMs) {
    if (!listening()) return;
    const auto& me = figures_->pitch().me;
    if (holder && me) {
        const auto& defenders = figures_->defenders();
        const engine::Point from = holder->position;
        // Read before closeDecision clears open_, which is what tells a pause from free play.
        const DecisionKind kind = open_ ? DecisionKind::position : DecisionKind::move;
        add(DecisionRecord::refused(
            kind, msSince(nowMs), MatchRules::passLineClearance(from, tap, defenders),
            DecisionRecord::bestClearanceOver(from, figures_->userSpots(), defenders)));
        // The tapped spot was not taken, so the lane marked is the one to the target the figure
        // still has.
        noteLanes(holder.get(), me->id());
    }
    closeDecision(nowMs);
}

// Counts only with a pause open. A pass is measured from the user's figure to its team-mates, a
// position from the holder to the user's spots; without a holder the best clearance stays empty.
void MatchFeedback::clockRanOut(const PassTargetPtr& holder, int allowanceMs) {
    if (!listening() || !open_) return;
    const DecisionKind kind = *open_;
    std::optional<double> best;
    if (kind == DecisionKind::pass) {
        best = bestReceiverClearance();
    } else if (holder) {
        best = DecisionRecord::bestClearanceOver(holder->position, figures_->userSpots(),
                                                 figures_->defenders());
    }
    add(DecisionRecord::clockRanOut(kind, allowanceMs, best));
    noteLanes(kind == DecisionKind::pass ? figures_->pitch().me.get() : holder.get(), std::nullopt);
    // Closes at the moment the allowance ended, not when the call came: opened at 5000 with 3000
    // allowed, the next interval starts at 8000.
    closeDecision(openedAt_ + allowanceMs);
}

void MatchFeedback::stepped() {
    playStep_ = recording_ && !over_;
}

void MatchFeedback::recordDrawn() {
    if (!playStep_ || over_ || !figures_) return;
    // One capture per step of play: the flag is used up here, so juggler advances during a pause
    // add no steps and the replay has no frozen stretches.
    playStep_ = false;
    // Fixed storage on the stack keeps the step free of allocation; the span narrows it to the
    // count that both capture() and record() expect.
    std::array<ReplayObject, ReplayBuffer::MAX_OBJECTS> step{};
    const std::span<ReplayObject> objects(step.data(), buffer_->objects());
    figures_->capture(objects);
    buffer_->record(objects);
}

GameOverFeedback MatchFeedback::matchEnded(const std::string& reason, int passes) {
    GameOverFeedback out;
    if (!figures_) return out;
    // Set first, so that decision calls and captures arriving from here on are ignored until
    // restarted().
    over_ = true;
    playStep_ = false;
    open_.reset();
    hideCues();
    out.sentence = std::string(GameOverTexts::reasonSentence(reason));
    out.lines = GameOverTexts::summaryLines(passes, log_.summary());
    // Every end of a Classic match comes from a decision, its last one.
    lanesShown_ = !figures_->pitch().blitz && !lanes_.empty();
    if (lanesShown_) out.pitch = StrokesView::ofLanes(lanes_);
    out.replay = !figures_->pitch().blitz && buffer_ && buffer_->size() > 0;
    return out;
}

void MatchFeedback::restarted(double nowMs) {
    if (!figures_) return;
    // Stops before the buffer is cleared, since the player reads from it, and puts the figures'
    // pictures back. The replay's done callback is dropped, not called.
    if (player_) player_->stop();
    log_.clear();
    if (buffer_) buffer_->clear();
    lanes_.clear();
    lanesShown_ = false;
    over_ = false;
    playStep_ = false;
    closeDecision(nowMs);
}

// Every path leads to done or hands it to the player, so a caller waiting for it is not left
// hanging. A match still running is refused, because the replay moves the same display objects
// that play does.
void MatchFeedback::replay(std::function<void()> done) {
    if (!figures_ || !player_ || !buffer_ || !over_) {
        if (done) done();
        return;
    }
    player_->start(*buffer_, *scope_, std::move(done));
}

std::optional<std::string> MatchFeedback::prompt() const {
    return prompt_ ? prompt_->shown() : std::nullopt;
}

std::optional<engine::Point> MatchFeedback::ring() const {
    if (!ring_ || !ring_->visible()) return std::nullopt;
    return engine::Point{ring_->x(), ring_->y()};
}

bool MatchFeedback::replaying() const {
    return player_ && player_->running();
}

nlohmann::json MatchFeedback::dumpState() const {
    const auto shown = prompt();
    return {{"prompt", shown ? nlohmann::json(*shown) : nlohmann::json(nullptr)},
            {"decisions", log_.toJson()},
            {"lanes", lanesShown_ ? Lanes::toJson(lanes_) : nlohmann::json(nullptr)},
            {"replaying", replaying()}};
}

}  // namespace training
