#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "resources/resource_ids.h"

namespace {

// Every name that resource_ids.h gives a number, read from the header itself, so that a name
// added there is checked without being listed again here.
std::map<std::string, int> NamedIds() {
    std::ifstream header(TETHRA_SOURCE_DIR "/resources/resource_ids.h");
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    std::map<std::string, int> named;
    const std::regex definition(R"(constexpr int ([A-Z0-9_]+) = ([0-9]+);)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), definition);
         it != std::sregex_iterator(); ++it) {
        named[(*it)[1].str()] = std::stoi((*it)[2].str());
    }
    return named;
}

}  // namespace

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
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_MRU_FILE1, "Open this document"},
        {ID_FILE_MRU_FILE4, "Open this document"},
        {ID_INPUT_PARAMETERS, ""},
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

// The names are how the program loads its texts: a name without an entry loads nothing, and an
// entry without a name is never loaded.
TEST(StringTable, EveryNameHasAnEntryAndEveryEntryAName) {
    const std::map<std::string, int> named = NamedIds();
    ASSERT_GT(named.size(), 40u) << "resource_ids.h was not read";
    const std::vector<int> ids = StringTableIds();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (const auto& [name, id] : named) {
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id))
            << name << " (" << id << ") has no entry in the string table";
    }
    for (const int id : ids) {
        EXPECT_TRUE(std::any_of(named.begin(), named.end(),
                                [id](const auto& entry) { return entry.second == id; }))
            << "the string table's entry " << id << " has no name in resource_ids.h";
    }
    // The names' numbers are the program's own: the header is read as the compiler reads it.
    EXPECT_EQ(named.at("IDS_APP_TITLE"), IDS_APP_TITLE);
    EXPECT_EQ(named.at("ID_FILE_MRU_FILE1"), ID_FILE_MRU_FILE1);
}
