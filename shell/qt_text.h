// The core's texts as Qt's: UTF-8 views (names, units, messages) and the string table's
// entries by number.
#pragma once

#include <QString>
#include <string_view>

#include "base/number_text.h"
#include "resources/string_table.h"

inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString TableText(int id) {
    return Utf8(LoadString(id));
}

// A noun of the core at the head of a label or a sentence: "Line tension".
inline QString Label(std::string_view noun) {
    return Utf8(Capitalised(noun));
}
