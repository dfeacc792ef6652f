// A file replaced piece by piece: in place only once committed, and left as it was otherwise.
#include "document/file_io.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileReplacement : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tethra-io-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name;
        std::ofstream(dir / "table.csv") << "old";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Contents() const {
        std::ifstream in(dir / "table.csv");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    static std::span<const std::uint8_t> Bytes(const std::string& text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    fs::path dir;
};

}  // namespace

TEST_F(FileReplacement, PiecesReplaceTheFileOnlyWhenCommitted) {
    const std::string first = "a,b\n";
    const std::string second(100000, 'x');
    {
        CFileReplacement file((dir / "table.csv").string());
        ASSERT_EQ(file.Open(), "");
        ASSERT_EQ(file.Write(Bytes(first)), "");
        ASSERT_EQ(file.Write(Bytes(second)), "");
        EXPECT_EQ(Contents(), "old");
        EXPECT_EQ(Names().size(), 2u);  // the temporary beside it
        ASSERT_EQ(file.Commit(), "");
    }
    EXPECT_EQ(Contents(), first + second);
    EXPECT_EQ(Names(), std::vector<std::string>{"table.csv"});
}

TEST_F(FileReplacement, AnUnfinishedReplacementLeavesTheFileAsItWas) {
    {
        CFileReplacement file((dir / "table.csv").string());
        ASSERT_EQ(file.Open(), "");
        ASSERT_EQ(file.Write(Bytes("half a ta")), "");
    }
    EXPECT_EQ(Contents(), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"table.csv"});

    CFileReplacement nowhere((dir / "none" / "table.csv").string());
    EXPECT_NE(nowhere.Open().find("does not exist"), std::string::npos);
    EXPECT_NE(nowhere.Write(Bytes("x")), "");
    EXPECT_NE(nowhere.Commit(), "");
}
