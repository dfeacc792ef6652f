// tethra-cli with a folder of its own, for the tests that read and write case files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/case_bytes.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

// tethra-cli with a folder of its own for case files.
class CliFiles : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return folder.At(name); }

    void Save(std::vector<std::string> args) const {
        args.insert(args.begin(), "save");
        const ProcessResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
    }

    std::vector<std::uint8_t> Bytes(const std::string& name) const { return ReadBytes(At(name)); }

    std::string Write(const std::string& name, const CaseBytes& file) const {
        WriteBytes(At(name), file.bytes);
        return At(name);
    }

    const CTempFolder folder;
};
