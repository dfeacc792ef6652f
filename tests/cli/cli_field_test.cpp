// What the terminal gives of a case at the field: the pull in g, a rated strength, timed laps
// that set the airspeed, flight above the handle, and a sweep over the elevation.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/solve.h"
#include "tests/cli/cli_files.h"
#include "tests/cli/report_json.h"

TEST(CliField, TheNewInputsAndFiguresInTheJson) {
    const nlohmann::json plain = ReportJson({});
    EXPECT_TRUE(plain["inputs"]["lineStrength"].is_null());
    EXPECT_EQ(plain["inputs"]["elevation"], 0.0);
    EXPECT_TRUE(plain["inputs"]["timedLaps"].is_null());
    EXPECT_TRUE(plain["inputs"]["timedTime"].is_null());
    EXPECT_NEAR(plain["results"]["tensionG"].get<double>(), 17.771918416267326, 1e-12);
    EXPECT_NEAR(plain["results"]["lift"].get<double>(), 0.35 * 9.80665, 1e-12);

    const nlohmann::json us = ReportJson({"--units", "us", "--line-strength", "56.25"});
    EXPECT_EQ(us["inputs"]["lineStrength"], 56.25);
    EXPECT_NEAR(us["results"]["tensionG"].get<double>(), 17.771918416267326, 1e-12);
    EXPECT_NEAR(us["results"]["lift"].get<double>(), 0.35 / 0.45359237, 1e-12);
    EXPECT_NEAR(us["results"]["safeLoadPercent"].get<double>(),
                100 * us["results"]["lineTension"].get<double>() / 56.25, 1e-12);
}

// The airspeed at which the laps take their time in the case's wind: the lap time is time over
// laps, as close as solve's roots are to their target.
TEST(CliField, TimedLapsSetTheAirspeedAtNoWindAndInAWind) {
    struct Case {
        std::vector<std::string> args;
        double laps, seconds;
    };
    const Case cases[] = {
        {{"--laps", "10", "--time", "19.11"}, 10, 19.11},
        {{"--laps", "10", "--time", "19.11", "--windspeed", "4"}, 10, 19.11},
        {{"--laps", "1", "--time", "2.5", "--windspeed", "-6"}, 1, 2.5},
        {{"--units", "us", "--laps", "7", "--time", "15", "--windspeed", "10"}, 7, 15},
        {{"--laps", "5", "--time", "12", "--elevation", "40"}, 5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const nlohmann::json j = ReportJson(c.args);
        EXPECT_EQ(j["inputs"]["timedLaps"], c.laps);
        EXPECT_EQ(j["inputs"]["timedTime"], c.seconds);
        const double lap = c.seconds / c.laps;
        EXPECT_NEAR(j["results"]["lapTime"].get<double>() / lap, 1.0, SOLVE_VALUE_TOLERANCE);
        EXPECT_EQ(j["inputs"]["airspeed"], j["results"]["airSpeed"]);
    }
    // The report says so below its rule.
    const ProcessResult text = RunCli({"report", "--laps", "10", "--time", "19.11"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\n Timed: 10 laps in 19.11 s\n"), std::string::npos) << text.out;
}

TEST(CliField, FlightAboveTheHandle) {
    const nlohmann::json j = ReportJson({"--elevation", "30"});
    const double m = 0.35;
    const double g = 9.80665;
    const double R = j["results"]["circleRadius"].get<double>();
    const double T = m * 53 * 53 / R - m * g * 0.5;
    EXPECT_EQ(j["inputs"]["elevation"], 30.0);
    EXPECT_NEAR(j["results"]["lineTension"].get<double>(), T, 1e-9);
    EXPECT_NEAR(j["results"]["lapTime"].get<double>(), 2 * M_PI * R * std::cos(M_PI / 6) / 53,
                1e-12);
    EXPECT_NEAR(j["results"]["lift"].get<double>(), (m * g + T * 0.5) / std::cos(M_PI / 6), 1e-9);
    EXPECT_NEAR(j["results"]["tensionG"].get<double>(), T / (m * g), 1e-12);
    EXPECT_TRUE(j["warnings"].empty());

    // Overhead and too slow: the note gives the least airspeed for taut lines, sqrt(g R), in
    // the units in force.
    const ProcessResult slow =
        RunCli({"report", "--units", "us", "--elevation", "90", "--airspeed", "30"});
    ASSERT_EQ(slow.status, 0) << slow.err;
    EXPECT_NE(slow.out.find("At an elevation of 90 deg. the lines go slack: taut lines need an "
                            "airspeed of at least\n   41.25 ft/s;"),
              std::string::npos)
        << slow.out;
}

// Tension against elevation: each point as report gives it.
TEST(CliField, ASweepOverTheElevation) {
    const ProcessResult sweep =
        RunCli({"sweep", "--format", "json", "--vary", "elevation=0:90:10"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const nlohmann::json table = nlohmann::json::parse(sweep.out);
    ASSERT_EQ(table["rows"].size(), 10u);
    const auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < table["columns"].size(); ++i) {
            if (table["columns"][i] == name) {
                return i;
            }
        }
        ADD_FAILURE() << "no column " << name;
        return std::size_t{0};
    };
    for (const auto& row : table["rows"]) {
        const double elevation = row[column("inputs.elevation")].get<double>();
        SCOPED_TRACE(elevation);
        const nlohmann::json point =
            ReportJson({"--elevation", row[column("inputs.elevation")].dump()});
        EXPECT_EQ(row[column("lineTension")], point["results"]["lineTension"]);
        EXPECT_EQ(row[column("tensionG")], point["results"]["tensionG"]);
    }
    EXPECT_EQ(table["rows"][0][column("lineTension")], ReportJson({})["results"]["lineTension"]);
}

TEST_F(CliFiles, AFieldCaseSavedComesBackWithEverythingAndALevelOneAsBefore) {
    const std::string field = At("field.tqx");
    Save({field, "--line-strength", "250", "--elevation", "25", "--laps", "10", "--time", "19.5"});
    const nlohmann::json saved = ReportJson({field});
    EXPECT_EQ(saved["inputs"]["lineStrength"], 250.0);
    EXPECT_EQ(saved["inputs"]["elevation"], 25.0);
    EXPECT_EQ(saved["inputs"]["timedLaps"], 10);
    EXPECT_EQ(saved["inputs"]["timedTime"], 19.5);
    // In US units the strength is converted, the timing stays in laps and seconds.
    const nlohmann::json us = ReportJson({field, "--units", "us"});
    EXPECT_NEAR(us["inputs"]["lineStrength"].get<double>(), 250 / 4.4482216152605, 1e-12);
    EXPECT_EQ(us["inputs"]["timedTime"], 19.5);
    // Another airspeed: the timing no longer says how it was found.
    const nlohmann::json edited = ReportJson({field, "--airspeed", "50"});
    EXPECT_TRUE(edited["inputs"]["timedLaps"].is_null());
    EXPECT_EQ(edited["inputs"]["lineStrength"], 250.0);

    // A level case at the defaults of the field is the file it always was.
    const std::string level = At("level.tqx");
    Save({level});
    const std::vector<std::uint8_t> bytes = Bytes("level.tqx");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("TQX2"), std::string::npos);
    EXPECT_EQ(text.rfind("TQX1"), bytes.size() - 24);
}
