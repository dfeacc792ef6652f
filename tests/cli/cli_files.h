// tethra-cli run as a process in a folder of its own, for the tests that write files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/process.h"
#include "tests/document/case_bytes.h"

namespace fs = std::filesystem;

// tethra-cli with a folder of its own for case files.
class CliFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tethra-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    std::string At(const std::string& name) const { return (dir / name).string(); }

    ProcessResult Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), TETHRA_CLI);
        return RunProcess(args);
    }

    nlohmann::json Report(std::vector<std::string> args) const {
        args.insert(args.begin(), {"report", "--format", "json"});
        const ProcessResult r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
    }

    void Save(std::vector<std::string> args) const {
        args.insert(args.begin(), "save");
        const ProcessResult r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
    }

    std::vector<std::uint8_t> Bytes(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string Write(const std::string& name, const CaseBytes& file) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), std::ssize(file.bytes));
        return At(name);
    }

    fs::path dir;
};
