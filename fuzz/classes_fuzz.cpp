// libFuzzer target for the reader of a user's file of event classes. Any text is read without a
// crash, a leak or a read past it, and is either a table or a refusal that names the file; a
// table writes back as JSON that reads as the same table; and every class it holds checks a
// case in either unit system without a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/case_view.h"
#include "document/class_checks.h"
#include "document/event_classes.h"
#include "document/event_classes_json.h"
#include "document/tethra_doc.h"

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The new case, computed in the unit system of that index.
CTethraDoc& Document(int index) {
    static CTethraDoc docs[2];
    static const bool ready = [] {
        for (int i = 0; i < 2; ++i) {
            docs[i].OnNewDocument();
            docs[i].ConfirmUnits(i == 0 ? UNITS_SI : UNITS_US);
            docs[i].UpdateForDrawing();
        }
        return true;
    }();
    (void)ready;
    return docs[index];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EventClassesParse parse = ParseEventClasses(text, "club.json");
    Check(parse.table.has_value() == parse.error.empty());
    if (!parse.table) {
        Check(parse.error.starts_with("club.json: "));
        return 0;
    }
    const EventClassesParse back =
        ParseEventClasses(EventClassesToJson(*parse.table).dump(2), "club.json");
    Check(back.table.has_value() && *back.table == *parse.table);
    for (const EventClass& c : parse.table->classes) {
        Check(IsClassId(c.id));
        for (int units = 0; units < 2; ++units) {
            const ClassChecks checks = CheckAgainstClass(CCaseView(Document(units)), c);
            Check(checks.pullTest.has_value() == c.pullTest.has_value());
        }
    }
    return 0;
}
