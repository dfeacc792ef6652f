// The core's texts as Qt's: UTF-8 views (names, units, messages) and the string table's
// entries by number.
#pragma once

#include <QString>
#include <string_view>

#include "resources/string_table.h"

inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString TableText(int id) {
    return Utf8(LoadString(id));
}
