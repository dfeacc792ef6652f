#include "analysis/solve.h"

#include <algorithm>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "base/units.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"
#include "document/typed_number.h"
#include "model/line_model.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uintmax_t kMaxIterations = 200;
// A turn of the field is found to about the square root of the precision of a double, which
// is as close as a minimum can be told from its neighbours.
constexpr int kTurnBits = std::numeric_limits<double>::digits / 2;
constexpr std::uintmax_t kMaxTurnIterations = 100;
// Halvings that may be spent on the edge of the stretch where the field has a meaningful value.
constexpr int kMaxEdgeSteps = 64;
// Evaluations that the progress expects for each edge, each turn and each root refined.
constexpr int kEdgeEvaluations = 45;
constexpr int kTurnEvaluations = 30;
constexpr int kRootEvaluations = 15;
// An end of `within` this close to the end of the input's range, relative to it, is that
// end: the text of a range shown with six digits lies just outside it (492.126 ft/s for
// 150 m/s).
constexpr double kShownRangeSlack = 1e-6;

// Boost.Math reports its own failures through the policy; these never throw. The brackets
// handed to it have a change of sign, so none is expected.
using SolvePolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

// One value of the input and the field there (NaN where it has no meaningful value).
struct Sample {
    double x;
    double value;
};

// The function searched, counted: tells the progress of the stage under way, and once the
// progress says stop, gives NaN without asking the function.
class CCounted {
public:
    CCounted(const SolveFunction& field, const SolveProgress& progress)
        : m_field(field), m_progress(progress) {}

    double At(double x) {
        if (m_stopped) {
            return kNaN;
        }
        const double value = m_field(x);
        ++m_evaluations;
        m_lastInfinite = std::isinf(value);
        if (m_progress) {
            const double share = std::min(1.0, ++m_stageDone / std::max(1.0, m_stageExpected));
            m_stopped = !m_progress(m_stageFrom + (m_stageTo - m_stageFrom) * share);
        }
        return std::isfinite(value) ? value : kNaN;
    }
    // Whether the NaN that At gave last stands for an infinity: a pole that was hit.
    bool LastInfinite() const { return m_lastInfinite; }

    // The next stage of the run covers `from` to `to` of the progress, in about `expected`
    // evaluations.
    void Stage(double from, double to, int expected) {
        m_stageFrom = from;
        m_stageTo = to;
        m_stageExpected = expected;
        m_stageDone = 0.0;
    }

    bool Stopped() const { return m_stopped; }
    std::int32_t Evaluations() const { return m_evaluations; }

private:
    const SolveFunction& m_field;
    const SolveProgress& m_progress;
    std::int32_t m_evaluations = 0;
    bool m_stopped = false;
    bool m_lastInfinite = false;
    double m_stageFrom = 0.0;
    double m_stageTo = 1.0;
    double m_stageExpected = 1.0;
    double m_stageDone = 0.0;
};

bool OppositeSigns(double a, double b) {
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

// Where the range is sampled: evenly, or evenly in the logarithm where it spans decades, so
// that the thin lines get as many samples as the thick ones; and the base case's own value,
// where the modeller is likely to look.
std::vector<double> Abscissae(const SolveRange& range, std::optional<double> alsoAt) {
    std::vector<double> x(SOLVE_SAMPLES);
    const double from = range.from;
    const double to = range.to;
    const bool positive = from > 0.0 && to >= from * SOLVE_LOG_SPAN;
    const bool negative = to < 0.0 && from <= to * SOLVE_LOG_SPAN;
    if (positive || negative) {
        const double sign = positive ? 1.0 : -1.0;
        const double logFrom = std::log(std::fabs(from));
        const double logTo = std::log(std::fabs(to));
        for (int k = 0; k < SOLVE_SAMPLES; ++k) {
            const double t = static_cast<double>(k) / (SOLVE_SAMPLES - 1);
            x[k] = sign * std::exp(logFrom + t * (logTo - logFrom));
        }
        x.front() = from;
        x.back() = to;
    } else {
        for (int k = 0; k < SOLVE_SAMPLES; ++k) {
            x[k] = std::lerp(from, to, static_cast<double>(k) / (SOLVE_SAMPLES - 1));
        }
    }
    if (alsoAt && *alsoAt > from && *alsoAt < to) {
        const auto at = std::lower_bound(x.begin(), x.end(), *alsoAt);
        if (*at != *alsoAt) {
            x.insert(at, *alsoAt);
        }
    }
    return x;
}

// Adds samples in the order of the input, leaving out any at a value already sampled.
void Merge(const std::vector<Sample>& more, std::vector<Sample>& samples) {
    for (const Sample& sample : more) {
        const auto at = std::lower_bound(samples.begin(), samples.end(), sample.x,
                                         [](const Sample& s, double x) { return s.x < x; });
        if (at == samples.end() || at->x != sample.x) {
            samples.insert(at, sample);
        }
    }
}

// Whether a stretch of the input is as narrow as a search needs: relative to its ends, or for
// a stretch at zero to the whole range.
bool Narrow(double lo, double hi, double span) {
    return std::fabs(hi - lo) <=
           SOLVE_TOLERANCE * std::max({std::fabs(lo), std::fabs(hi), std::ldexp(span, -20)});
}

// Where the field stops having a meaningful value between two samples, it may run to any
// value on the way there (the lap time grows without bound as the wind takes the headway).
// Each such edge is narrowed by halving, and every meaningful point on the way sampled, so
// that a target out there is bracketed too.
void AddEdges(CCounted& f, std::vector<Sample>& samples, double span) {
    std::vector<std::size_t> edges;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        if (std::isnan(samples[i].value) != std::isnan(samples[i + 1].value)) {
            edges.push_back(i);
        }
    }
    f.Stage(0.6, 0.7, static_cast<int>(edges.size()) * kEdgeEvaluations);
    std::vector<Sample> found;
    for (const std::size_t i : edges) {
        const bool leftMeaningful = !std::isnan(samples[i].value);
        double meaningful = samples[leftMeaningful ? i : i + 1].x;
        double meaningless = samples[leftMeaningful ? i + 1 : i].x;
        for (int step = 0; step < kMaxEdgeSteps && !Narrow(meaningful, meaningless, span); ++step) {
            const double middle = meaningful + (meaningless - meaningful) / 2.0;
            const double value = f.At(middle);
            if (std::isnan(value)) {
                meaningless = middle;
            } else {
                meaningful = middle;
                found.push_back({middle, value});
            }
        }
    }
    Merge(found, samples);
}

// Between samples where the field turns (its differences change sign), it may cross the
// target twice and come back: a minimum above the target can dip below it between samples.
// Each such turn is found and sampled, so that the pair of crossings shows. A flat run of
// samples is one turn (samples either side of a turn at the middle of the range are equal);
// a turn already on the target's side needs nothing, its crossings show in the samples.
void AddTurns(CCounted& f, std::vector<Sample>& samples, double target) {
    struct Turn {
        std::size_t from;  // the samples that hold it
        std::size_t to;
        double sign;  // 1 at a minimum, -1 at a maximum
    };
    std::vector<Turn> turns;
    double slope = 0.0;     // the last difference that was not zero, within meaningful samples
    std::size_t since = 0;  // the sample where it began
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double value = samples[i - 1].value;
        const double step = samples[i].value - value;
        if (std::isnan(step)) {
            slope = 0.0;
            continue;
        }
        if (step == 0.0) {
            continue;
        }
        if ((slope < 0.0 && step > 0.0 && value > target) ||
            (slope > 0.0 && step < 0.0 && value < target)) {
            turns.push_back({since, i, slope < 0.0 ? 1.0 : -1.0});
        }
        slope = step;
        since = i - 1;
    }
    f.Stage(0.7, 0.8, static_cast<int>(turns.size()) * kTurnEvaluations);
    std::vector<Sample> found;
    for (const Turn& turn : turns) {
        // Minimises the field at a minimum, its negative at a maximum; a point without a
        // meaningful value is no candidate.
        const auto towardsTurn = [&f, sign = turn.sign](double x) {
            const double value = f.At(x);
            return std::isnan(value) ? std::numeric_limits<double>::infinity() : sign * value;
        };
        std::uintmax_t iterations = kMaxTurnIterations;
        const auto [x, least] = boost::math::tools::brent_find_minima(
            towardsTurn, samples[turn.from].x, samples[turn.to].x, kTurnBits, iterations);
        if (std::isfinite(least)) {
            found.push_back({x, turn.sign * least});
        }
    }
    Merge(found, samples);
}

// Every place where the samples meet the target (a run of them: a whole stretch), and every
// stretch between meaningful neighbours where they lie on either side of it, in order. A
// stretch may hold samples without a meaningful value; its refinement tells. A place met has
// its root; a crossing has none yet.
std::vector<SolveBracket> FindCandidates(const std::vector<Sample>& s, double target) {
    std::vector<SolveBracket> found;
    std::optional<std::size_t> last;  // the last meaningful sample
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::isnan(s[i].value)) {
            continue;
        }
        if (s[i].value == target) {
            std::size_t j = i;
            while (j + 1 < s.size() && s[j + 1].value == target) {
                ++j;
            }
            found.push_back({s[i].x, s[j].x, target, target, s[i].x, j > i});
            last = i = j;
            continue;
        }
        if (last && OppositeSigns(s[*last].value - target, s[i].value - target)) {
            found.push_back({s[*last].x, s[i].x, s[*last].value, s[i].value, kNaN, false});
        }
        last = i;
    }
    return found;
}

// What became of a crossing.
struct Refined {
    SolveReason failure = SolveReason::Found;  // NotANumberInside or JumpsAcross
    double root = kNaN;                        // or where it failed
    double achieved = kNaN;
};

Refined Refine(CCounted& f, const SolveBracket& bracket, double span, double target) {
    // A point without a meaningful value inside the bracket ends the search there: the root
    // finder is handed a zero, which it takes for a root and stops at, so nothing is thrown.
    // An infinity there is a pole that the finder happened to hit: a jump, as if it had not.
    std::optional<Refined> failed;
    const auto offset = [&f, &failed, target](double x) {
        const double value = f.At(x);
        if (std::isnan(value)) {
            if (!failed) {
                failed = Refined{
                    f.LastInfinite() ? SolveReason::JumpsAcross : SolveReason::NotANumberInside, x,
                    kNaN};
            }
            return 0.0;
        }
        return value - target;
    };
    const auto narrow = [span](double lo, double hi) { return Narrow(lo, hi, span); };
    std::uintmax_t iterations = kMaxIterations;
    const auto [lo, hi] = boost::math::tools::toms748_solve(
        offset, bracket.from, bracket.to, bracket.valueFrom - target, bracket.valueTo - target,
        narrow, iterations, SolvePolicy());
    if (failed) {
        return *failed;
    }
    const double root = lo == hi ? lo : lo + (hi - lo) / 2.0;
    const double achieved = f.At(root);
    if (std::isnan(achieved)) {
        return {f.LastInfinite() ? SolveReason::JumpsAcross : SolveReason::NotANumberInside, root,
                kNaN};
    }
    const double scale = target != 0.0
                             ? std::fabs(target)
                             : std::max(std::fabs(bracket.valueFrom), std::fabs(bracket.valueTo));
    if (!(std::fabs(achieved - target) <= SOLVE_VALUE_TOLERANCE * scale)) {
        return {SolveReason::JumpsAcross, root, achieved};
    }
    return {SolveReason::Found, root, achieved};
}

void Conclude(SolveResult& result, SolveReason reason) {
    result.reason = reason;
    switch (reason) {
        case SolveReason::Found:
            result.status = SolveStatus::Found;
            break;
        case SolveReason::NoValue:
        case SolveReason::OneValue:
        case SolveReason::OutOfReach:
            result.status = SolveStatus::NoRoot;
            break;
        case SolveReason::Places:
        case SolveReason::WholeStretch:
            result.status = SolveStatus::SeveralRoots;
            break;
        case SolveReason::NotANumberInside:
        case SolveReason::JumpsAcross:
            result.status = SolveStatus::NotANumber;
            break;
    }
}

bool NearEnd(double value, double end) {
    return std::fabs(value - end) <= kShownRangeSlack * std::fabs(end);
}

// `within` as searched: an end shown rounded just past the range's end is that end.
SolveRange Searched(const SolveRange& range, const std::optional<SolveRange>& within) {
    if (!within) {
        return range;
    }
    return {NearEnd(within->from, range.from) ? std::max(within->from, range.from) : within->from,
            NearEnd(within->to, range.to) ? std::min(within->to, range.to) : within->to};
}

std::string RangeText(const SolveRange& range, const InputInfo& input, UnitSystem units) {
    return FormatTypedNumber(range.from) + " to " +
           WithUnit(FormatTypedNumber(range.to), input.Unit(units));
}

}  // namespace

const char* SolveStatusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::Found:
            return "found";
        case SolveStatus::NoRoot:
            return "none";
        case SolveStatus::SeveralRoots:
            return "several";
        case SolveStatus::NotANumber:
            return "notANumber";
    }
    return "";
}

std::optional<SolveRefusal> CheckSolveRequest(const CTethraDoc& base, const SolveRequest& request) {
    using Kind = SolveRefusal::Kind;
    if (request.field == nullptr) {
        return SolveRefusal{Kind::NoField, {}, "no field of the results is named"};
    }
    const InputInfo& input = InputInfoOf(request.input);
    if (!IsComputedWith(input)) {
        return SolveRefusal{Kind::NotComputed, {}, NotComputedText(input)};
    }
    const std::optional<SolveRange> range = SearchRange(base, request.input);
    if (!range) {
        return SolveRefusal{Kind::WholeNumber,
                            {},
                            "the " + std::string(input.noun) +
                                " is a whole number, which a root finder cannot refine"};
    }
    if (!std::isfinite(request.target)) {
        return SolveRefusal{Kind::TargetNotFinite, *range, "the target is not a finite number"};
    }
    if (request.within) {
        const SolveRange& w = *request.within;
        if (!(std::isfinite(w.from) && std::isfinite(w.to) && w.from < w.to)) {
            return SolveRefusal{
                Kind::RangeNotOrdered, *range,
                "the range to search must run from a smaller to a larger finite number"};
        }
        const SolveRange searched = Searched(*range, w);
        if (searched.from < range->from || searched.to > range->to) {
            return SolveRefusal{Kind::RangeOutside, *range,
                                "the range to search must lie within the " +
                                    std::string(input.noun) + "'s range " +
                                    RangeText(*range, input, base.Units())};
        }
    }
    return std::nullopt;
}

std::optional<SolveResult> SolveOver(const SolveFunction& field, const SolveRange& range,
                                     double target, std::optional<double> alsoAt,
                                     const SolveProgress& progress) {
    SolveResult result;
    result.range = range;
    CCounted f(field, progress);

    const std::vector<double> x = Abscissae(range, alsoAt);
    result.samples = static_cast<std::int32_t>(x.size());
    f.Stage(0.0, 0.6, result.samples);
    std::vector<Sample> samples;
    samples.reserve(x.size());
    for (const double at : x) {
        samples.push_back({at, f.At(at)});
    }
    AddEdges(f, samples, range.to - range.from);
    AddTurns(f, samples, target);

    result.lowest = kNaN;
    result.highest = kNaN;
    for (const Sample& s : samples) {
        if (!std::isnan(s.value)) {
            result.lowest = std::isnan(result.lowest) ? s.value : std::min(result.lowest, s.value);
            result.highest =
                std::isnan(result.highest) ? s.value : std::max(result.highest, s.value);
        }
    }

    const std::vector<SolveBracket> candidates = FindCandidates(samples, target);
    f.Stage(0.8, 1.0, static_cast<int>(candidates.size()) * kRootEvaluations);
    std::vector<SolveBracket> roots;
    std::vector<double> achieved;  // the field at each root
    std::vector<SolveBracket> failed;
    Refined firstFailure;
    for (SolveBracket c : candidates) {
        if (!std::isnan(c.root)) {
            roots.push_back(c);
            achieved.push_back(target);
            continue;
        }
        const Refined refined = Refine(f, c, range.to - range.from, target);
        c.root = refined.root;
        if (refined.failure == SolveReason::Found) {
            roots.push_back(c);
            achieved.push_back(refined.achieved);
        } else {
            if (failed.empty()) {
                firstFailure = refined;
            }
            failed.push_back(c);
        }
    }
    result.evaluations = f.Evaluations();
    if (f.Stopped()) {
        return std::nullopt;
    }

    if (roots.size() == 1 && !roots.front().wholeStretch) {
        Conclude(result, SolveReason::Found);
        result.input = roots.front().root;
        result.achieved = achieved.front();
        result.brackets = std::move(roots);
    } else if (!roots.empty()) {
        // A crossing without a root is none of them.
        Conclude(result, roots.size() == 1 ? SolveReason::WholeStretch : SolveReason::Places);
        result.brackets = std::move(roots);
    } else if (!failed.empty()) {
        Conclude(result, firstFailure.failure);
        result.at = firstFailure.root;
        result.brackets = std::move(failed);
    } else {
        Conclude(result, std::isnan(result.lowest)         ? SolveReason::NoValue
                         : result.lowest == result.highest ? SolveReason::OneValue
                                                           : SolveReason::OutOfReach);
    }
    return result;
}

CSolver::CSolver(const CTethraDoc& base, const SolveRequest& request)
    : m_evaluator(base),
      m_inputs(base.Inputs()),
      m_request(request),
      m_range(Searched(*SearchRange(base, request.input), request.within)),
      m_baseValue(InputInfoOf(request.input).Get(base.Inputs())) {}

std::optional<SolveResult> CSolver::Run(const SolveProgress& progress) {
    const InputInfo& input = InputInfoOf(m_request.input);
    const double LineResults::*member = m_request.field->member;
    const bool safeLoad = member == &LineResults::safeLoadPercent;
    // NaN wherever the case has no meaningful value of the field: where the report would
    // refuse it (as a sweep refuses its points), or its notes say that the figure means
    // nothing.
    const SolveFunction field = [this, &input, member, safeLoad](double x) {
        input.Set(m_inputs, x);
        const double value = m_evaluator.Evaluate(m_inputs).*member;
        const CLineModel& model = m_evaluator.Model();
        const bool meaningless =
            NoResultKindOf(model) || NoHeadway(model) || (safeLoad && BeyondSafeLoadFit(model));
        return meaningless ? kNaN : value;
    };
    return SolveOver(field, m_range, m_request.target, m_baseValue, progress);
}

SolveResult Solve(const CTethraDoc& base, const SolveRequest& request) {
    return *CSolver(base, request).Run();
}
