// tethra-cli report --format json: the report of a case that must succeed without a word on
// standard error.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/process.h"

inline nlohmann::json ReportJson(std::vector<std::string> args) {
    args.insert(args.begin(), {"report", "--format", "json"});
    const ProcessResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
}
