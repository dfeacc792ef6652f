// libFuzzer target for the case-file reader. Any bytes are read without a crash, a leak or a
// read past them; a case that is read writes back to bytes that read as the same case; and
// opening the bytes into a document changes it only when they are a case.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "document/case_file.h"
#include "document/tethra_doc.h"

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

CTethraDoc& Document() {
    static CTethraDoc doc;  // the new case
    return doc;
}

// What a failed open must leave alone, as bytes.
std::vector<std::uint8_t> StateOf(const CTethraDoc& doc) {
    std::vector<std::uint8_t> state = WriteCaseFile(doc.ToCaseFile()).bytes;
    for (const bool flag : {doc.UnitsChanged(), doc.InputsChanged(), doc.UnitsChosen() == UNITS_SI,
                            doc.IsModified()}) {
        state.push_back(flag ? 1 : 0);
    }
    state.insert(state.end(), doc.GetPathName().begin(), doc.GetPathName().end());
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const CaseFileParse parse = ParseCaseFile(bytes);
    Check(parse.record.has_value() == parse.error.empty());
    if (parse.record) {
        const CaseFileBytes again = WriteCaseFile(*parse.record);
        Check(again.ok());
        const CaseFileParse back = ParseCaseFile(again.bytes);
        Check(back.record.has_value() && back.record->name == parse.record->name);
        Check(WriteCaseFile(*back.record).bytes == again.bytes);
    }

    CTethraDoc& doc = Document();
    const std::vector<std::uint8_t> before = StateOf(doc);
    const CaseFileStatus status = doc.OpenCase(bytes, "fuzz.tqx");
    Check(status.ok == parse.record.has_value());
    if (status.ok) {
        doc.UpdateForDrawing();
    } else {
        Check(StateOf(doc) == before);
    }
    return 0;
}
