#include "analysis/case_ranges.h"

#include <algorithm>
#include <cmath>

#include "base/units.h"
#include "document/tethra_doc.h"
#include "model/line_model.h"

namespace {

// The line model's limits of an input in the display units of `units`; nothing for one it
// takes whole (the handle angle) or relative to another (the windspeed).
std::optional<SolveRange> ModelLimits(InputId input, UnitSystem units) {
    using namespace line_limits;
    // Each end through its input's one conversion from SI.
    const auto range = [units](double (*fromSI)(double, UnitSystem), double lo, double hi) {
        return SolveRange{fromSI(lo, units), fromSI(hi, units)};
    };
    switch (input) {
        case InputId::LineLength:
            return range(LengthFromSI, MIN_LINE_LENGTH, MAX_LINE_LENGTH);
        case InputId::LineDiameter: {
            // Mils per metre as one factor, not DiameterFromSI's two steps: the bits of the
            // range's ends that solve has always searched and shown.
            const double perMetre = units == UNITS_US ? MILS_PER_FT / FT_IN_M : MM_PER_M;
            return SolveRange{MIN_DIAMETER * perMetre, MAX_DIAMETER * perMetre};
        }
        case InputId::HandleRadius:
            return range(LengthFromSI, MIN_HANDLE_RADIUS, MAX_HANDLE_RADIUS);
        case InputId::CoverLength:
            return range(LengthFromSI, MIN_COVER_LENGTH, MAX_COVER_LENGTH);
        case InputId::Weight:
            return range(WeightFromSI, MIN_WEIGHT, MAX_WEIGHT);
        case InputId::Airspeed:
            return range(SpeedFromSI, MIN_AIRSPEED, MAX_AIRSPEED);
        case InputId::Temperature:
            return range(TemperatureFromSI, MIN_TEMPERATURE, MAX_TEMPERATURE);
        case InputId::Pressure:
            return range(PressureFromSI, MIN_PRESSURE, MAX_PRESSURE);
        case InputId::RelHumidity:
            return SolveRange{0.0, PERCENT};
        default:
            return std::nullopt;
    }
}

// Three significant digits, so that a range around 0.3 mm reads 0.15 to 0.45, not
// 0.44999999999999996: the power of ten divides or multiplies, both rounded once.
double Rounded(double value) {
    if (value == 0.0 || !std::isfinite(value)) {
        return value;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value)))) - 2;
    const double scale = std::pow(10.0, std::abs(exponent));
    return exponent < 0 ? std::round(value * scale) / scale : std::round(value / scale) * scale;
}

}  // namespace

std::optional<SolveRange> SearchRange(const CTethraDoc& base, InputId input) {
    const InputInfo& info = InputInfoOf(input);
    if (info.wholeNumber || !IsComputedWith(info)) {
        return std::nullopt;
    }
    if (input == InputId::Windspeed) {
        // The model turns a stronger wind, from either side, into one equal to the airspeed.
        return SolveRange{-base.Results().airSpeed, base.Results().airSpeed};
    }
    const std::optional<SolveRange> model = ModelLimits(input, base.Units());
    if (!info.hasRange) {
        return model;
    }
    if (!model) {
        return SolveRange{info.min, info.max};
    }
    return SolveRange{std::max(info.min, model->from), std::min(info.max, model->to)};
}

SweepAxis AxisAroundCase(const CTethraDoc& base, InputId input, std::int64_t count) {
    const InputInfo& info = InputInfoOf(input);
    if (info.wholeNumber) {
        return {input, info.min, info.max, static_cast<std::int64_t>(info.max - info.min) + 1};
    }
    double value = info.Get(base.Inputs());
    if (input == InputId::LineStrength && info.NotGiven(base.Inputs())) {
        // Around what stands in for it: the safe load that the fit gives the line.
        const LineResults& r = base.Results();
        value = r.lineTension * PERCENT / r.safeLoadPercent;
        value = std::isfinite(value) && value > 0.0 ? value : 0.0;
    }
    const std::optional<SolveRange> range = SearchRange(base, input);
    double from = Rounded(value * 0.5);
    double to = Rounded(value * 1.5);
    if (from > to) {
        std::swap(from, to);
    }
    if (value == 0.0 && range) {
        from = range->from;
        to = range->to;
    } else if (value == 0.0) {
        to = 1.0;
    }
    if (info.hasRange) {
        from = std::clamp(from, info.min, info.max);
        to = std::clamp(to, info.min, info.max);
    }
    return {input, from, to, count};
}
