// Event classes and a case's checks as JSON: the table in the form a file of classes has (what
// tethra-cli classes --format json writes, and a user's file starts from), and the "class" of
// a case's machine-readable report.
#pragma once

#include <nlohmann/json.hpp>

#include "document/class_checks.h"
#include "document/event_classes.h"

class CCaseView;

// The classes as a file of classes holds them; ParseEventClasses reads it back as it was.
nlohmann::ordered_json EventClassesToJson(const EventClassTable& table);

// {id, name, source, year, checks: [{rule, required, case, pass}], pullTest: {rule, load}}, the
// load in the display unit of the case, pass null for a rule shown and not judged.
nlohmann::ordered_json ClassChecksToJson(const EventClass& eventClass, const ClassChecks& checks);

// The "class" of a case's report: null when the case has none; its checks against `table`'s
// class of its id; and for an id that `table` does not know, the id with nulls and no checks
// (UnknownClassNote says why).
nlohmann::ordered_json CaseClassJson(const CCaseView& view, const EventClassTable& table);
