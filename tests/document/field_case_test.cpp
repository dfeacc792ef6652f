// A case with what the field asks of it: flight level with the handle as before, a timing kept
// while it says how the airspeed was found, a rated strength through a unit switch, and all of
// it through a save and an open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "document/case_inputs.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/same_bits.h"

namespace {

// Cases drawn at random and computed by the program before flight above the handle came (on
// glibc, x86-64), with the figures that the elevation changes, to the bit.
struct LevelCase {
    // True for a row whose inputs and figures are in US units. The test switches the new document
    // to US units before it sets them, so the numbers are taken as they stand.
    bool us;
    // Option names and values, set in this order. The second entry of each row must stay the line
    // length, because the test labels its trace with that value.
    std::vector<std::pair<const char*, double>> options;
    // The rows fill these by position, so a change of order here needs the same change in each
    // row, and the compiler would not notice a mix-up between doubles.
    double lapTime, timedSpeed, lineTension, safeLoadPercent, tipDragTangent, totalAngle,
        projectedOffset, powerRequired;
};

// clang-format off
const LevelCase kLevelCases[] = {
    {false, {{"lines", 3}, {"line-length", 16.731}, {"line-diameter", 0.314}, {"handle-radius", 0.136}, {"handle-angle", -59.3}, {"cover-length", 0.427}, {"weight", 1.835}, {"airspeed", 34.27}, {"windspeed", 0}, {"temperature", 0.0}, {"humidity", 26.7}},
     3.080177159385038, 34.12919709962716, 128.27863951639168, 69.47565721425154, 0.023629846934023223, 0.01663597804183417, 15.78183067113796, 73.1335723980182},
    {false, {{"lines", 3}, {"line-length", 21.668}, {"line-diameter", 0.581}, {"handle-radius", 0.361}, {"handle-angle", -57.34}, {"cover-length", 0.11}, {"weight", 1.586}, {"airspeed", 21.22}, {"windspeed", -5.54}, {"temperature", 17.3}, {"humidity", 56.8}},
     6.705443581601838, 20.30351274739148, 51.95312468499783, 8.65619211240853, 0.045909502112100806, 0.03185054693550087, 24.809767915273703, 35.113485956704096},
    {true, {{"lines", 4}, {"line-length", 53.857}, {"line-diameter", 17.744}, {"handle-radius", 0.178}, {"handle-angle", -33.08}, {"cover-length", 0.155}, {"weight", 0.794}, {"airspeed", 220.64}, {"windspeed", 0}, {"temperature", 46.1}, {"humidity", 38.1}},
     1.5379354790610158, 220.03101930867513, 22.24542927267611, 26.700589064801107, 0.19665964141222206, 0.19237769518709014, 3.7602521220509724, 1.7167895786375134},
    {false, {{"lines", 2}, {"line-length", 28.71}, {"line-diameter", 0.317}, {"handle-radius", 0.026}, {"handle-angle", 56.87}, {"cover-length", 0.416}, {"weight", 2.018}, {"airspeed", 51.4}, {"windspeed", -4.24}, {"temperature", -3.0}, {"humidity", 27.4}},
     3.5232817853712506, 51.19949557202904, 217.494077535213, 115.63283474966266, 0.032642415348344424, 0.033389214586663975, 32.06706419024288, 373.2645603042004},
    {false, {{"lines", 4}, {"line-length", 16.34}, {"line-diameter", 0.266}, {"handle-radius", 0.289}, {"handle-angle", 41.98}, {"cover-length", 0.223}, {"weight", 2.188}, {"airspeed", 20.84}, {"windspeed", 0}, {"temperature", 27.8}, {"humidity", 62.9}},
     4.990879079830245, 20.570974827706397, 57.40475303034089, 43.01880348835919, 0.024752645715923782, 0.03657796404502432, 15.646068793685355, 43.75876900072634},
    {true, {{"lines", 1}, {"line-length", 53.65}, {"line-diameter", 17.528}, {"handle-radius", 0.3}, {"handle-angle", -57.27}, {"cover-length", 0.072}, {"weight", 0.734}, {"airspeed", 145.54}, {"windspeed", -2.09}, {"temperature", 60.4}, {"humidity", 59.3}},
     2.323369445734212, 145.0879421475992, 9.23982178986666, 11.352601899323478, 0.0520723605691524, 0.04732137787573221, 0.9957998959538003, 0.11570194472630396},
    {false, {{"lines", 4}, {"line-length", 20.095}, {"line-diameter", 0.391}, {"handle-radius", 0.401}, {"handle-angle", 37.66}, {"cover-length", 0.34}, {"weight", 2.109}, {"airspeed", 24.25}, {"windspeed", 0}, {"temperature", 4.4}, {"humidity", 63.7}},
     5.288487934989942, 23.87461412408685, 60.76264537455611, 21.524027304242345, 0.05284312349455609, 0.06498644789627234, 41.71406971486744, 95.75715082607664},
    {false, {{"lines", 5}, {"line-length", 8.038}, {"line-diameter", 0.204}, {"handle-radius", 0.375}, {"handle-angle", 50.25}, {"cover-length", 0.057}, {"weight", 1.78}, {"airspeed", 76.43}, {"windspeed", 4.25}, {"temperature", -3.1}, {"humidity", 57.5}},
     0.6811321986139628, 74.14749090100379, 1121.0134715222898, 1419.8116564770853, 0.0072924579151239345, 0.043169107314129415, 2.4341867843021987, 3698.6885196741914},
    {true, {{"lines", 3}, {"line-length", 36.051}, {"line-diameter", 17.041}, {"handle-radius", 0.143}, {"handle-angle", -30.67}, {"cover-length", 0.058}, {"weight", 1.674}, {"airspeed", 118.26}, {"windspeed", 0}, {"temperature", 50.5}, {"humidity", 36.4}},
     1.9219301819778931, 117.85813846578989, 20.11545575361258, 26.08204498470762, 0.033303537657654037, 0.031267896971480774, 0.4384960579869514, 0.13523955564698453},
    {false, {{"lines", 4}, {"line-length", 16.519}, {"line-diameter", 0.216}, {"handle-radius", 0.018}, {"handle-angle", -36.22}, {"cover-length", 0.334}, {"weight", 2.327}, {"airspeed", 50.17}, {"windspeed", -6.35}, {"temperature", -0.3}, {"humidity", 37.4}},
     2.087410586127735, 49.722818682183416, 449.60943178886237, 508.3501846032101, 0.012213218505534718, 0.01156874833860336, 6.664985053127104, 260.9551594737849},
};
// clang-format on

}  // namespace

// Each row starts from a new document, so no input or unit system carries over from the row
// before. The inputs go in through one confirmed sheet and the eight figures are then read from
// the results.
TEST_F(NewDocument, LevelFlightGivesTheFiguresOfBeforeToTheBit) {
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE(c.options[1].second);
        ASSERT_TRUE(doc->OnNewDocument());
        // The switch has to come before the inputs: made afterwards, it would convert the row's US
        // numbers as if they were SI ones.
        if (c.us) {
            SwitchUnits(false);
        }
        ConfirmSheet([&](CaseInputs& in) {
            for (const auto& [option, value] : c.options) {
                FindInputByOption(option)->Set(in, value);
            }
            // No row names the elevation, so it is set here. The figures hold for level flight
            // alone, and this keeps the test independent of the elevation a new document starts
            // with.
            in.m_dElevation = 0.0;
        });
        const LineResults& r = doc->Results();
        // A tolerance would hide a reordered sum or product, which can change the last bit. The
        // value is printed because a bare true or false would not show how far off it is.
        EXPECT_TRUE(SameBits(r.lapTime, c.lapTime)) << r.lapTime;
        EXPECT_TRUE(SameBits(r.timedSpeed, c.timedSpeed)) << r.timedSpeed;
        EXPECT_TRUE(SameBits(r.lineTension, c.lineTension)) << r.lineTension;
        EXPECT_TRUE(SameBits(r.safeLoadPercent, c.safeLoadPercent)) << r.safeLoadPercent;
        EXPECT_TRUE(SameBits(r.tipDragTangent, c.tipDragTangent)) << r.tipDragTangent;
        EXPECT_TRUE(SameBits(r.totalAngle, c.totalAngle)) << r.totalAngle;
        EXPECT_TRUE(SameBits(r.projectedOffset, c.projectedOffset)) << r.projectedOffset;
        EXPECT_TRUE(SameBits(r.powerRequired, c.powerRequired)) << r.powerRequired;
    }
}

// The timing says how the airspeed was found: it stands while the airspeed, the wind and the
// circle do, and an edit of any of them drops it.
TEST_F(NewDocument, ATimingStandsWhileItsLapDoes) {
    // One edit made on the sheet after a timing, and whether the timing should outlive it. The
    // lambdas capture nothing, which lets them convert to the plain function pointer.
    struct Case {
        const char* what;
        void (*edit)(CaseInputs&);
        bool kept;
    };
    // The first five rows keep the timing, among them a sheet confirmed with no change at all. The
    // other six must each give a value that differs from the document's, such as an airspeed of 50
    // against the timed 52.5, or there would be no edit to drop it.
    const Case cases[] = {
        {"the line's diameter", [](CaseInputs& in) { in.m_dLineDiameter = 0.35; }, true},
        {"the weight", [](CaseInputs& in) { in.m_dWeight = 0.5; }, true},
        {"the air", [](CaseInputs& in) { in.m_dTemperature = 30; }, true},
        {"a rated strength", [](CaseInputs& in) { in.m_dLineStrength = 250; }, true},
        {"nothing", [](CaseInputs&) {}, true},
        {"the airspeed", [](CaseInputs& in) { in.m_dAirspeed = 50; }, false},
        {"the wind", [](CaseInputs& in) { in.m_dWindspeed = 2; }, false},
        {"the line's length", [](CaseInputs& in) { in.m_dLineLength = 16; }, false},
        {"the handle radius", [](CaseInputs& in) { in.m_dHandleRadius = 0.3; }, false},
        {"the handle angle", [](CaseInputs& in) { in.m_dHandleAngle = 40; }, false},
        {"the elevation", [](CaseInputs& in) { in.m_dElevation = 20; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        // Ten laps in 19.11 seconds, with the airspeed handed over along with them. The checks
        // below expect all three back exactly, so the document must not round or recompute them.
        doc->ConfirmTimedLaps(10, 19.11, 52.5);
        doc->UpdateForDrawing();
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->Inputs().m_dAirspeed, 52.5);
        EXPECT_EQ(doc->Inputs().m_dTimedLaps, 10.0);
        EXPECT_EQ(doc->Inputs().m_dTimedTime, 19.11);
        ConfirmSheet(c.edit);
        // Laps and time are checked apart because they must stand or go together: one without the
        // other would describe no timing.
        EXPECT_EQ(!InputInfoOf(InputId::TimedLaps).NotGiven(doc->Inputs()), c.kept);
        EXPECT_EQ(!InputInfoOf(InputId::TimedTime).NotGiven(doc->Inputs()), c.kept);
    }
    // A unit switch expresses the same airspeed in other units: the timing stands, in seconds.
    ASSERT_TRUE(doc->OnNewDocument());
    doc->ConfirmTimedLaps(10, 19.11, 52.5);
    SwitchUnits(false);
    // The comparison is exact because a count of laps and a time in seconds take no conversion,
    // while the airspeed beside them does. A switch that treated its own change of the airspeed as
    // an edit would fail here.
    EXPECT_EQ(doc->Inputs().m_dTimedLaps, 10.0);
    EXPECT_EQ(doc->Inputs().m_dTimedTime, 19.11);
    // A new timing replaces the one before; File New forgets it.
    doc->ConfirmTimedLaps(5, 9.5, 173);
    // The document is still in US units at this point, so the 173 passed above is a US airspeed.
    EXPECT_EQ(doc->Inputs().m_dTimedLaps, 5.0);
    ASSERT_TRUE(doc->OnNewDocument());
    // An input that is not given holds NaN, which compares unequal even to itself, so it needs
    // isnan and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(doc->Inputs().m_dTimedLaps));
    EXPECT_FALSE(doc->IsModified());
}

// Converted like the other inputs: through the model, into the new units and back.
TEST_F(NewDocument, ARatedStrengthGoesThroughAUnitSwitch) {
    // Entered in newtons, as the document is still in SI units.
    ConfirmSheet([](CaseInputs& in) { in.m_dLineStrength = 250; });
    SwitchUnits(false);
    // 250 N is about 56.2 lbf. The tolerance allows for the rounding of a conversion.
    EXPECT_NEAR(doc->Inputs().m_dLineStrength, 250 / LBF_IN_N, 1e-12);
    // The percentage is tension over strength, so it is the same in either unit system as long as
    // both are converted. In newtons, 61.0 of 250 gives about 24.4. Converting only one of them
    // would put it off by a factor of about 4.45.
    EXPECT_NEAR(doc->Results().safeLoadPercent, 100 * 60.99904430791078 / 250, 1e-9);
    SwitchUnits(true);
    EXPECT_NEAR(doc->Inputs().m_dLineStrength, 250, 1e-12);
    // Not given, it stays not given.
    ConfirmSheet([](CaseInputs& in) { in.m_dLineStrength = NOT_GIVEN; });
    // The NaN has to pass through the conversion as NaN. Had it become a number, the case would
    // appear to have a rated strength.
    SwitchUnits(false);
    EXPECT_TRUE(std::isnan(doc->Inputs().m_dLineStrength));
    // Without a rated strength the percentage is taken of another one. At the same tension of
    // about 61.0 N, 36.1 percent corresponds to a strength of about 169 N.
    EXPECT_NEAR(doc->Results().safeLoadPercent, 36.11180634308493, 1e-9);
}

// Both unit systems go through the whole path: fill the case, save it to bytes, open those in a
// second document, then compare inputs, units, results and a second save.
TEST_F(NewDocument, AFieldCaseLosesNothingThroughASaveAndAnOpen) {
    for (const bool us : {false, true}) {
        SCOPED_TRACE(us ? "US" : "SI");
        ASSERT_TRUE(doc->OnNewDocument());
        if (us) {
            SwitchUnits(false);
        }
        // The same numbers are used in both passes, so 60 is newtons in the first and pounds-force
        // in the second.
        ConfirmSheet([](CaseInputs& in) {
            in.m_dLineStrength = 60;
            in.m_dElevation = 35;
        });
        // The timing must follow the sheet, since an edit of the elevation would drop it. Scaling
        // the current airspeed gives a fitting value in either unit system, and one that differs
        // from what the sheet held.
        doc->ConfirmTimedLaps(8, 15.5, doc->Inputs().m_dAirspeed * 0.98);
        doc->UpdateForDrawing();
        // Inputs and results are copied before the save, so a save that altered the document would
        // show as a difference from the opened one.
        const CaseInputs saved = doc->Inputs();
        const LineResults results = doc->Results();
        const CaseFileBytes file = doc->SaveCaseBytes();
        ASSERT_TRUE(file.ok()) << file.error;

        // A separate document, so nothing can seem to survive merely because it was still in
        // memory. Its clock is fixed to keep the run repeatable.
        CTethraDoc other([] { return FIXED_TIME; });
        const CaseFileStatus opened = other.OpenCase(file.bytes, "field.tqx");
        ASSERT_TRUE(opened.ok) << opened.message;
        EXPECT_TRUE(opened.warnings.empty());
        other.UpdateForDrawing();
        EXPECT_EQ(other.Inputs(), saved);
        EXPECT_EQ(other.Units(), doc->Units());
        // Equal to the bit only if each input that the results depend on comes back from the file
        // without rounding.
        EXPECT_TRUE(SameBits(other.Results(), results));
        // Saving what was opened must give the same file again, which also covers content that the
        // comparisons above do not look at.
        EXPECT_EQ(other.SaveCaseBytes().bytes, file.bytes);
    }
}
