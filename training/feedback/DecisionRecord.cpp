#include "training/feedback/DecisionRecord.h"

#include <algorithm>
#include <cmath>

#include "training/game/MatchRules.h"

namespace training {

namespace {

nlohmann::json orNull(const std::optional<double>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

}  // namespace

DecisionRecord DecisionRecord::receiver(DecisionKind kind, int ms, bool mate, double c, double best,
                                        int bonus, double reach) {
    // The match's own rule, asked as it stands: a good choice is one that earns the base award.
    const bool good = MatchRules::goodReceiverChoice(mate, c, best, reach);
    // A tap that found no team-mate sends the ball to nobody: no lane to rate.
    const int quality = mate ? qualityOf(c, best, reach) : 0;
    return {kind, ms, good, bonus, c, best, quality};
}

DecisionRecord DecisionRecord::spot(DecisionKind kind, int ms, double before, double after,
                                    double best, int bonus, double reach) {
    const bool good = MatchRules::positionVerdict(before, after, 0, [] { return 0.0; }).accepted;
    // The chosen spot was reachable, so the best there was is at least as good as it.
    const double bestThere = std::max(best, after);
    return {kind, ms, good, bonus, after, bestThere, qualityOf(after, bestThere, reach)};
}

DecisionRecord DecisionRecord::refused(DecisionKind kind, int ms, double c,
                                       std::optional<double> best) {
    return {kind, ms, false, 0, c, best, 0};
}

DecisionRecord DecisionRecord::clockRanOut(DecisionKind kind, int allowanceMs,
                                           std::optional<double> best) {
    return {kind, allowanceMs, false, 0, std::nullopt, best, 0};
}

int DecisionRecord::qualityOf(double c, double best, double reach) {
    if (!(c > reach)) return 0;  // also a clearance that is not a number
    if (c >= best) return 100;
    const double share = (c - reach) / (best - reach);
    return std::clamp(static_cast<int>(std::lround(100 * share)), 1, 99);
}

double DecisionRecord::bestClearanceOver(engine::Point from,
                                         const std::vector<engine::Point>& spots,
                                         const std::vector<engine::Point>& defenders) {
    double best = 0;
    for (const engine::Point& s : spots) {
        best = std::max(best, MatchRules::passLineClearance(from, s, defenders));
    }
    return best;
}

nlohmann::json DecisionRecord::toJson() const {
    return {{"kind", std::string(kindName(kind))},
            {"ms", ms},
            {"good", good},
            {"bonus", bonus},
            {"clearance", orNull(clearance)},
            {"bestClearance", orNull(bestClearance)},
            {"quality", quality}};
}

std::string_view kindName(DecisionKind kind) {
    switch (kind) {
        case DecisionKind::pass:
            return "pass";
        case DecisionKind::position:
            return "position";
        case DecisionKind::move:
            return "move";
        case DecisionKind::blitzPass:
            return "blitzPass";
    }
    return "pass";
}

}  // namespace training
