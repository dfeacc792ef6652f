// The results grid of a small sweep over a computed case, evaluated point by point.
#pragma once

#include <optional>
#include <vector>

#include "charts/case_charts.h"
#include "document/case_evaluator.h"
#include "document/tethra_doc.h"

// The first input varies fastest: the result for first value i and second value j lands at j *
// firstValues.size() + i. With three first values and two second ones, i = 1 and j = 1 is the
// fifth point pushed, index 4.
inline ResultsGrid SweepGrid(const CTethraDoc& doc, InputId first, std::vector<double> firstValues,
                             std::optional<InputId> second = std::nullopt,
                             std::vector<double> secondValues = {}) {
    ResultsGrid grid;
    grid.first = first;
    grid.firstValues = std::move(firstValues);
    grid.second = second;
    grid.secondValues = std::move(secondValues);
    grid.units = doc.Units();
    grid.caseName = doc.CaseName();
    CCaseEvaluator evaluator(doc);
    for (std::size_t j = 0; j < grid.SeriesCount(); ++j) {
        for (const double value : grid.firstValues) {
            // A fresh copy for each point, so a value set for one point cannot stay for the next.
            CaseInputs inputs = doc.Inputs();
            InputInfoOf(first).Set(inputs, value);
            if (second) {
                InputInfoOf(*second).Set(inputs, grid.secondValues[j]);
            }
            grid.results.push_back(evaluator.Evaluate(inputs));
        }
    }
    return grid;
}
