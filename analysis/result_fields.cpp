/*
 * Lookup and listing both walk RESULT_FIELDS, so the names listed are exactly those accepted; a
 * match is exact, case included.
 */
#include "analysis/result_fields.h"

const ResultField* FindResultField(std::string_view name) {
    for (const ResultField& field : RESULT_FIELDS) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

std::string ResultFieldNames() {
    std::string names;
    for (const ResultField& field : RESULT_FIELDS) {
        names += names.empty() ? "" : ", ";
        names += field.name;
    }
    return names;
}
