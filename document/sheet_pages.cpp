/*
 * Turns the page table and the input descriptions into what a front end shows and accepts.
 * Compile-time checks hold the table to its rules, which lets the page lookup index it directly.
 * Typed text is trimmed, parsed and then given to the range check that a stored value reaches
 * directly; a refusal carries its prompt and no value.
 */
#include "document/sheet_pages.h"

#include <cmath>
#include <cstddef>

#include "document/typed_number.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

constexpr int TimesListed(std::initializer_list<InputId> list, InputId id) {
    int count = 0;
    for (const InputId listed : list) {
        count += listed == id ? 1 : 0;
    }
    return count;
}

// An input that no page names would never be shown; one named twice would be read twice. A
// timing stands on the Timed Laps page instead.
constexpr bool EveryInputOnOnePage() {
    for (const InputInfo& input : CASE_INPUTS) {
        int pages = 0;
        for (const SheetPage& page : SHEET_PAGES) {
            const int shown = TimesListed(page.shown, input.id);
            // Both lists must name the input equally often, or it would be shown unchecked or
            // checked unseen.
            if (shown != TimesListed(page.checks, input.id) || shown > 1) {
                return false;
            }
            pages += shown;
        }
        const int timed = TimesListed(TIMED_LAPS_PAGE.shown, input.id);
        // Counts add over both kinds of page: 0 + 1 passes for a timing, 1 + 0 for an input that
        // the computation takes.
        if (timed != TimesListed(TIMED_LAPS_PAGE.checks, input.id) || pages + timed != 1 ||
            (timed == 1) == IsComputedWith(input)) {
            return false;
        }
    }
    return true;
}
static_assert(EveryInputOnOnePage(),
              "every input stands on one page of the sheet, and is checked there");

// SheetPageOf uses the id as an index, so entry i must carry id i.
constexpr bool PagesInTheirOrder() {
    for (std::size_t i = 0; i < SHEET_PAGES.size(); ++i) {
        if (static_cast<std::size_t>(SHEET_PAGES[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(PagesInTheirOrder(), "SHEET_PAGES stands in the order of SheetPageId");

// The string table's prompt with its "%1" and "%2" filled in, as the class library fills them.
std::string Prompt(int id, std::string_view first = {}, std::string_view second = {}) {
    std::string text(LoadString(id));
    const auto fill = [&text](std::string_view mark, std::string_view value) {
        // Only the first mark is replaced; a prompt without it stays as it is.
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), value);
        }
    };
    fill("%1", first);
    fill("%2", second);
    return text;
}

}  // namespace

// TimedLaps is 4, past the end of the four-entry array, so it is answered before the index.
const SheetPage& SheetPageOf(SheetPageId id) {
    return id == SheetPageId::TimedLaps ? TIMED_LAPS_PAGE
                                        : SHEET_PAGES[static_cast<std::size_t>(id)];
}

std::string SheetUnitText(const InputInfo& input, UnitSystem units) {
    const std::string_view unit = input.Unit(units);
    if (!unit.empty() &&
        input.label.find("(" + std::string(unit) + ")") != std::string_view::npos) {
        return {};
    }
    if (unit == "C") {
        return "\u00B0C";
    }
    if (unit == "F") {
        return "\u00B0F";
    }
    if (unit == "percent") {
        return "%";
    }
    return std::string(unit);
}

std::string SheetFieldText(const InputInfo& input, const CaseInputs& inputs) {
    if (input.NotGiven(inputs)) {
        return {};
    }
    if (input.count != nullptr) {
        return std::to_string(inputs.*input.count);
    }
    return FormatTypedNumber(input.Get(inputs));
}

InputCheck CheckInputValue(const InputInfo& input, double value) {
    // The value comes back unchanged, so a NaN passes for an optional input.
    if (input.Accepts(value) || (input.optional && std::isnan(value))) {
        return {value, {}};
    }
    return {std::nullopt,
            Prompt(input.wholeNumber ? AFX_IDP_PARSE_INT_RANGE : AFX_IDP_PARSE_REAL_RANGE,
                   FormatTypedNumber(input.min), FormatTypedNumber(input.max))};
}

InputCheck CheckInputText(const InputInfo& input, std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(blanks);
    // For " 12 " the first is at 1 and the last at 2: 2 - 1 + 1 = 2 characters stay.
    text = first == std::string_view::npos
               ? std::string_view{}
               : text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // Only an optional input may be left empty; a required one sends the empty text to the parser.
    if (input.optional && text.empty()) {
        return {NOT_GIVEN, {}};
    }
    const TypedNumber typed = ParseTypedNumber(text, input.wholeNumber);
    if (input.wholeNumber) {
        // A count is an unsigned number here: a minus sign asks for a positive one too.
        if (typed.problem != TypedNumber::Problem::None || typed.value < 0) {
            return {std::nullopt, Prompt(AFX_IDP_PARSE_UINT)};
        }
    } else if (typed.problem != TypedNumber::Problem::None) {
        return {std::nullopt, Prompt(AFX_IDP_PARSE_REAL)};
    }
    // The range comes last, so its prompt appears only for text that parsed.
    return CheckInputValue(input, typed.value);
}
