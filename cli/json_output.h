// The machine-readable form of a computed case.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "document/event_classes.h"

class CTethraDoc;

// The case as last computed: name, file, units, inputs, results, air, integrand evaluations,
// its checks against its event class in `classes` and the warnings. Values that are not finite
// become null, each with a warning that names it.
nlohmann::ordered_json CaseToJson(const CTethraDoc& doc,
                                  const EventClassTable& classes = BuiltInEventClasses());
