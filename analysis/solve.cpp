#include "analysis/solve.h"

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <limits>

#include "analysis/number_text.h"
#include "analysis/sweep_grid.h"
#include "base/units.h"
#include "document/case_evaluator.h"
#include "document/tethra_doc.h"
#include "model/line_model.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uintmax_t kMaxIterations = 200;
// Bisections that may be spent moving an infinite end of a bracket to a finite value.
constexpr int kMaxBisections = 200;

// Boost.Math reports its own failures by throwing; the bracket handed to it has a change of
// sign, so none is expected, and none may escape.
using SolvePolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

// The field at a value of the input, less the target, through one evaluator.
class CFieldFunction {
public:
    CFieldFunction(const CTethraDoc& base, const SolveRequest& request)
        : m_evaluator(base),
          m_inputs(base.m_inputs),
          m_input(InputInfoOf(request.input)),
          m_field(request.field->member),
          m_target(request.target) {}

    double Field(double x) {
        m_input.Set(m_inputs, x);
        ++m_evaluations;
        return m_evaluator.Evaluate(m_inputs).*m_field;
    }
    double Offset(double x) { return Field(x) - m_target; }
    double Target() const { return m_target; }
    std::int32_t Evaluations() const { return m_evaluations; }

private:
    CCaseEvaluator m_evaluator;
    CaseInputs m_inputs;
    const InputInfo& m_input;
    double LineResults::*m_field;
    double m_target;
    std::int32_t m_evaluations = 0;
};

bool OppositeSigns(double a, double b) {
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

// Every stretch between neighbouring samples where the offset changes sign, and every run of
// samples where it is zero.
std::vector<SolveBracket> FindBrackets(const std::vector<double>& x, const std::vector<double>& g,
                                       double target) {
    std::vector<SolveBracket> brackets;
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (g[i] == 0.0) {
            std::size_t j = i;
            while (j + 1 < n && g[j + 1] == 0.0) {
                ++j;
            }
            brackets.push_back({x[i], x[j], g[i] + target, g[j] + target});
            i = j;
        } else if (i + 1 < n && OppositeSigns(g[i], g[i + 1])) {
            brackets.push_back({x[i], x[i + 1], g[i] + target, g[i + 1] + target});
        }
    }
    return brackets;
}

// Narrows a bracket with an infinite end by halving until both ends are finite, since the
// root finder's interpolation needs finite values. False when a midpoint is not a number.
bool MakeEndsFinite(CFieldFunction& f, double& a, double& b, double& ga, double& gb, double& root) {
    for (int i = 0; i < kMaxBisections && !(std::isfinite(ga) && std::isfinite(gb)); ++i) {
        const double m = a + (b - a) / 2.0;
        if (m == a || m == b) {
            break;
        }
        const double gm = f.Offset(m);
        if (std::isnan(gm)) {
            root = m;
            return false;
        }
        if (gm == 0.0) {
            a = b = m;
            ga = gb = 0.0;
        } else if (OppositeSigns(ga, gm)) {
            b = m;
            gb = gm;
        } else {
            a = m;
            ga = gm;
        }
    }
    return true;
}

void Refine(CFieldFunction& f, const SolveBracket& bracket, double span, SolveResult& result) {
    double a = bracket.from;
    double b = bracket.to;
    double ga = bracket.valueFrom - f.Target();
    double gb = bracket.valueTo - f.Target();
    double bad = 0.0;
    if (!MakeEndsFinite(f, a, b, ga, gb, bad)) {
        result.status = SolveStatus::NotANumber;
        result.input = bad;
        result.achieved = kNaN;
        return;
    }
    double root = a;
    if (ga != 0.0 && gb != 0.0 && a != b) {
        const double floor = std::ldexp(span, -20);
        const auto narrow = [floor](double lo, double hi) {
            return std::fabs(hi - lo) <=
                   SOLVE_TOLERANCE * std::max({std::fabs(lo), std::fabs(hi), floor});
        };
        // A field that is not finite inside the bracket ends the search there. The offset
        // is called zero at that point, which stops the root finder at once without another
        // evaluation; no exception is thrown, since the core also runs where there are none.
        std::optional<double> notFinite;
        const auto offset = [&f, &notFinite](double x) {
            const double g = f.Offset(x);
            if (!std::isfinite(g)) {
                notFinite = x;
                return 0.0;
            }
            return g;
        };
        std::uintmax_t iterations = kMaxIterations;
        const auto [lo, hi] = boost::math::tools::toms748_solve(offset, a, b, ga, gb, narrow,
                                                                iterations, SolvePolicy());
        if (notFinite) {
            result.status = SolveStatus::NotANumber;
            result.input = *notFinite;
            result.achieved = kNaN;
            return;
        }
        root = lo == hi ? lo : lo + (hi - lo) / 2.0;
    } else if (gb == 0.0) {
        root = b;
    }
    result.status = SolveStatus::Found;
    result.input = root;
    result.achieved = f.Field(root);
}

}  // namespace

std::optional<SolveRange> SearchRange(const CTethraDoc& base, InputId input) {
    using namespace line_limits;
    const InputInfo& info = InputInfoOf(input);
    if (info.wholeNumber) {
        return std::nullopt;
    }
    if (info.hasRange) {
        return SolveRange{info.min, info.max};
    }
    const bool us = base.m_nUnits == UNITS_US;
    switch (input) {
        case InputId::Airspeed: {
            const double perMetre = us ? FT_IN_M : 1.0;
            return SolveRange{MIN_AIRSPEED / perMetre, MAX_AIRSPEED / perMetre};
        }
        case InputId::Windspeed:
            // The model turns a stronger wind, from either side, into one equal to the airspeed.
            return SolveRange{-base.m_results.airSpeed, base.m_results.airSpeed};
        case InputId::Temperature:
            if (us) {
                return SolveRange{MIN_TEMPERATURE * RANKINE_PER_KELVIN - RANKINE_AT_0F,
                                  MAX_TEMPERATURE * RANKINE_PER_KELVIN - RANKINE_AT_0F};
            }
            return SolveRange{MIN_TEMPERATURE - KELVIN_AT_0C, MAX_TEMPERATURE - KELVIN_AT_0C};
        case InputId::Pressure: {
            const double perUnit = us ? INHG_IN_PA : MMHG_IN_PA;
            return SolveRange{MIN_PRESSURE / perUnit, MAX_PRESSURE / perUnit};
        }
        case InputId::RelHumidity:
            return SolveRange{0.0, PERCENT};
        default:
            return std::nullopt;
    }
}

std::optional<std::string> CheckSolveRequest(const CTethraDoc& base, const SolveRequest& request) {
    if (request.field == nullptr) {
        return "no field of the results is named";
    }
    const InputInfo& input = InputInfoOf(request.input);
    const std::optional<SolveRange> range = SearchRange(base, request.input);
    if (!range) {
        return "the " + std::string(input.noun) +
               " is a whole number, which a root finder cannot refine: sweep it instead";
    }
    if (!std::isfinite(request.target)) {
        return "the target is not a finite number";
    }
    if (request.within) {
        const SolveRange& w = *request.within;
        if (!(std::isfinite(w.from) && std::isfinite(w.to) && w.from < w.to)) {
            return "the range to search must run from a smaller to a larger finite number";
        }
        if (w.from < range->from || w.to > range->to) {
            return "the range to search must lie within the " + std::string(input.noun) +
                   "'s range " + ShortestText(range->from) + " to " + ShortestText(range->to);
        }
    }
    return std::nullopt;
}

SolveResult Solve(const CTethraDoc& base, const SolveRequest& request) {
    SolveResult result;
    result.range = request.within ? *request.within : *SearchRange(base, request.input);
    CFieldFunction f(base, request);

    const SweepAxis samples{request.input, result.range.from, result.range.to, SOLVE_SAMPLES};
    std::vector<double> x(SOLVE_SAMPLES);
    std::vector<double> g(SOLVE_SAMPLES);
    result.lowest = kNaN;
    result.highest = kNaN;
    for (int k = 0; k < SOLVE_SAMPLES; ++k) {
        x[k] = samples.At(k);
        const double value = f.Field(x[k]);
        g[k] = value - request.target;
        if (std::isfinite(value)) {
            result.lowest = std::isnan(result.lowest) ? value : std::min(result.lowest, value);
            result.highest = std::isnan(result.highest) ? value : std::max(result.highest, value);
        }
    }
    result.brackets = FindBrackets(x, g, request.target);

    if (result.brackets.empty()) {
        result.status = SolveStatus::NoRoot;
    } else if (result.brackets.size() > 1) {
        result.status = SolveStatus::SeveralRoots;
    } else {
        const SolveBracket& only = result.brackets.front();
        const bool stretch = only.valueFrom == request.target && only.valueTo == request.target &&
                             only.from != only.to;
        if (stretch) {
            result.status = SolveStatus::SeveralRoots;
        } else {
            Refine(f, only, result.range.to - result.range.from, result);
        }
    }
    result.evaluations = f.Evaluations();
    return result;
}
