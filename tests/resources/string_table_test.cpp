#include "resources/string_table.h"

#include <gtest/gtest.h>

#include "resources/resource_ids.h"

TEST(StringTable, TextsByNumber) {
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {IDS_DEFAULT_CASE_NAME, "Baseline F2C from Brenholt Spreadsheet Calculator"},
        {IDS_DATE_FORMAT, "%a  %d  %b  %I:%M  %p  %z"},
        {IDS_APP_TITLE, "Tethra"},
        {IDS_US_DENSITY, "Density %9.7lf slug/ft^3\t\t Dynamic pressure q= %6.3lf lb/ft^2"},
        {IDS_TANGENTS,
         "Tangent  line angle at wingtip  %7.4lf  (drag only);  Total angle  %7.4lf   "
         "(drag+pilot  lead or lag) "},
        {IDR_MAINFRAME,
         "Tethra\n\nTethra\nKordix Files (*.tqx)\n.tqx\nTethra.Document\nTethra Document"},
        {57616, "Open this document"},
        {57631, "Open this document"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadString(c.id), c.text) << c.id;
    }
}

TEST(StringTable, UnknownNumberIsEmpty) {
    EXPECT_TRUE(LoadString(61449).empty());
    EXPECT_TRUE(LoadString(0).empty());
    EXPECT_TRUE(LoadString(99999).empty());
}
