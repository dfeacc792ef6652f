// Several cases at once: documents that live side by side, on several threads, and the
// window-free evaluation that sweeps use. Each must give the bits that one case alone gives.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "document/case_evaluator.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "tests/support/doc_access.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/same_bits.h"

namespace {

// Case k of a family that walks through every input, wind and air included, and both sides
// of the model's clamps.
CaseInputs NthCase(const CaseInputs& base, int k) {
    // Each field takes k modulo its own period, so the inputs move out of step and neighbouring
    // cases differ in most of them. Case 100, for example, has 1 line of 5.0 + 26 * 1.7 = 49.2, an
    // airspeed of 52.5, a wind of -3, 25 degrees and a pressure of 780. The figures are not
    // converted: a US case reads the same numbers as feet, mils or inHg, which carries some of
    // them far outside ordinary values.
    CaseInputs in = base;
    in.m_nLines = 1 + k % 5;
    in.m_dLineLength = 5.0 + (k % 37) * 1.7;
    in.m_dLineDiameter = 0.1 + (k % 23) * 0.05;
    // Exactly zero whenever k is a multiple of 7, so the case without a handle radius comes up
    // too; the cover length does the same at multiples of 5.
    in.m_dHandleRadius = (k % 7) * 0.1;
    in.m_dHandleAngle = -90.0 + (k % 19) * 10.0;
    in.m_dCoverLength = (k % 5) * 0.2;
    in.m_dWeight = 0.2 + (k % 11) * 0.15;
    in.m_dAirspeed = 20.0 + (k % 29) * 2.5;
    // The remainder runs from 0 to 8, so the wind covers -4 to 4 and is exactly zero when k % 9 is
    // 4.
    in.m_dWindspeed = (k % 9) - 4.0;
    in.m_dTemperature = -20.0 + (k % 13) * 5.0;
    in.m_dPressure = 600.0 + (k % 17) * 12.0;
    in.m_dRelHumidity = (k % 10) * 10.0;
    return in;
}

std::unique_ptr<CTethraDoc> NewCase() {
    auto doc = std::make_unique<CTethraDoc>();
    // The clock has to be in place before the new case is made, because the case takes its time
    // stamp from it. With the real clock two documents made alike could differ in their stamps.
    doc->SetClock([] { return FIXED_TIME; });
    doc->OnNewDocument();
    return doc;
}

LineResults Compute(CTethraDoc& doc, const CaseInputs& inputs) {
    doc.ConfirmInputSheet(inputs);
    // Confirming the sheet only records the inputs; the results still belong to the case before
    // until this call recalculates.
    doc.UpdateForDrawing();
    // Returned by value, so the caller's figures stay as they are when the same document is
    // computed again.
    return doc.Results();
}

}  // namespace

TEST(ManyCases, ADocumentOutlivesAnotherThatCameAndWent) {
    const auto a = NewCase();
    // A copy taken before the second document exists, to compare with after that one is gone.
    const LineResults alone = a->Results();
    {
        // The scope destroys this document before the first one is computed again. Anything the
        // two shared, or that went away with this one, would show in the comparison below.
        const auto b = NewCase();
        Compute(*b, NthCase(b->Inputs(), 3));
    }
    EXPECT_TRUE(SameBits(Compute(*a, a->Inputs()), alone));
}

TEST(ManyCases, TwoDocumentsRecalculatedInTurnGiveWhatEachGivesAlone) {
    const auto a = NewCase();
    const auto b = NewCase();
    const auto soloA = NewCase();
    const auto soloB = NewCase();
    // One pair works in SI and the other in US units, so a unit system held in common by the
    // documents would spoil one of the two.
    soloB->ConfirmUnits(UNITS_US);
    soloB->UpdateForDrawing();
    b->ConfirmUnits(UNITS_US);
    b->UpdateForDrawing();
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const LineResults ra = Compute(*a, NthCase(a->Inputs(), k));
        // Both documents are computed before either result is checked, which puts a foreign case
        // between two runs of the same document. The offset of 100 keeps their cases apart: 0 to
        // 19 here against 100 to 119.
        const LineResults rb = Compute(*b, NthCase(b->Inputs(), 100 + k));
        EXPECT_TRUE(SameBits(ra, Compute(*soloA, NthCase(soloA->Inputs(), k))));
        EXPECT_TRUE(SameBits(rb, Compute(*soloB, NthCase(soloB->Inputs(), 100 + k))));
    }
}

TEST(ManyCases, ThreadsWithADocumentEachGiveTheSerialBits) {
    constexpr int kCases = 1000;
    constexpr int kThreads = 8;
    std::vector<LineResults> serial(kCases);
    {
        const auto doc = NewCase();
        const CaseInputs base = doc->Inputs();
        for (int k = 0; k < kCases; ++k) {
            // One document runs the cases in order, so case k follows case k - 1. In the threads
            // below it follows case k - 8, or a new case, so a result that leaned on the case
            // before would differ as well.
            serial[k] = Compute(*doc, NthCase(base, k));
        }
    }
    // Sized before the threads start, so that no element moves while they write. Each thread
    // writes only its own indices and needs no lock.
    std::vector<LineResults> threaded(kCases);
    {
        // The destructor of a jthread joins it, so the end of this scope waits for all the threads
        // before the results are read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is captured by value, because the loop goes on changing t while
            // the threads run.
            threads.emplace_back([t, &threaded] {
                const auto doc = NewCase();
                const CaseInputs base = doc->Inputs();
                // Thread 3 takes cases 3, 11, 19 and so on up to 995; with 8 threads each gets 125
                // of the 1000 cases and none is done twice.
                for (int k = t; k < kCases; k += kThreads) {
                    threaded[k] = Compute(*doc, NthCase(base, k));
                }
            });
        }
    }
    for (int k = 0; k < kCases; ++k) {
        EXPECT_TRUE(SameBits(threaded[k], serial[k])) << "case " << k;
    }
}

TEST(Evaluate, GivesTheBitsOfTheDocumentsRecalculation) {
    for (const bool si : {true, false}) {
        SCOPED_TRACE(si ? "SI" : "US");
        const auto doc = NewCase();
        if (!si) {
            doc->ConfirmUnits(UNITS_US);
            doc->UpdateForDrawing();
        }
        const auto base = NewCase();
        if (!si) {
            base->ConfirmUnits(UNITS_US);
            base->UpdateForDrawing();
        }
        // Results and time are copied before the evaluator is made, so that the checks at the end
        // can tell whether an evaluation wrote to the base case.
        const LineResults baseResults = base->Results();
        const std::uint32_t baseTime = base->Time();
        // Made only after the base has switched units and recalculated, and then kept for all
        // sixty points, so state carried from one point to the next is tested too.
        CCaseEvaluator evaluator(*base);
        for (int k = 0; k < 60; ++k) {
            SCOPED_TRACE(k);
            const CaseInputs inputs = NthCase(base->Inputs(), 7 * k);
            const LineResults typed = Compute(*doc, inputs);
            EXPECT_TRUE(SameBits(evaluator.Evaluate(inputs), typed));
            // The free function starts from the base for each point, and also hands back the air,
            // which is compared with that of the typed document.
            const CaseEvaluation once = Evaluate(*base, inputs);
            EXPECT_TRUE(SameBits(once.results, typed));
            EXPECT_EQ(once.air.humidDensity, CCaseView(*doc).Air().humidDensity);
            EXPECT_EQ(once.air.pressureAltitude, CCaseView(*doc).Air().pressureAltitude);
        }
        // The base case is untouched: no time stamp, no flags, no results of its own.
        EXPECT_FALSE(base->InputsChanged());
        EXPECT_EQ(base->Time(), baseTime);
        EXPECT_TRUE(SameBits(base->Results(), baseResults));
    }
}

// Every figure of the air, and the standard state its last inversion left, bit for bit.
::testing::AssertionResult SameAir(const CAtmosphere& a, const CAtmosphere& b) {
    const struct {
        const char* name;
        double x, y;
    } figures[] = {
        {"pressure", a.m_pressure, b.m_pressure},
        {"pressureAltitude", a.m_pressureAltitude, b.m_pressureAltitude},
        {"density", a.m_density, b.m_density},
        {"temperature", a.m_temperature, b.m_temperature},
        {"viscosity", a.m_viscosity, b.m_viscosity},
        {"kinViscosity", a.m_kinViscosity, b.m_kinViscosity},
        {"relHumidity", a.m_relHumidity, b.m_relHumidity},
        {"vapourPressure", a.m_vapourPressure, b.m_vapourPressure},
        {"satPressure", a.m_satPressure, b.m_satPressure},
        {"humidDensity", a.m_humidDensity, b.m_humidDensity},
        {"humidDensityAltitude", a.m_humidDensityAltitude, b.m_humidDensityAltitude},
        {"pressureAltitudeFt", a.m_pressureAltitudeFt, b.m_pressureAltitudeFt},
        {"humidDensityUS", a.m_humidDensityUS, b.m_humidDensityUS},
        {"stdPressure", a.m_stdPressure, b.m_stdPressure},
        {"stdDensity", a.m_stdDensity, b.m_stdDensity},
        {"stdTemperature", a.m_stdTemperature, b.m_stdTemperature},
        {"altitude", a.m_altitude, b.m_altitude},
    };
    for (const auto& f : figures) {
        // Bits are compared because == would accept 0.0 against -0.0 and reject a NaN against
        // itself. The first figure that differs ends the search and is named in the failure.
        if (!SameBits(f.x, f.y)) {
            return ::testing::AssertionFailure() << f.name << ": " << f.x << " against " << f.y;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Evaluate, RunsOfPointsInTheSameAirGiveTheBitsOfAFullRecalculation) {
    // The evaluator works the air out only when it changes; the document always does.
    for (const bool si : {true, false}) {
        SCOPED_TRACE(si ? "SI" : "US");
        const auto doc = NewCase();
        const auto base = NewCase();
        for (CTethraDoc* d : {doc.get(), base.get()}) {
            // On the SI pass the choice is the one already in force, but it still runs the unit
            // switch, so both passes prepare the documents by the same steps.
            d->ConfirmUnits(si ? UNITS_SI : UNITS_US);
            d->UpdateForDrawing();
        }
        CCaseEvaluator evaluator(*base);
        // The base case's own inputs first: its air came from the new case without a push,
        // so the first point must still push it.
        CaseInputs inputs = base->Inputs();
        for (int k = 0; k < 80; ++k) {
            SCOPED_TRACE(k);
            // Integer division gives ten successive points the same air. From point 9 to point 10
            // the index goes from 0 to 1, and the air from -20 degrees, 600 and 0 % to -15, 612
            // and 10 %.
            const CaseInputs air = NthCase(base->Inputs(), k / 10);
            if (k > 0) {
                // The lines, handle, weight and speeds change at each point while the three air
                // inputs are put back to those of the run.
                inputs = NthCase(base->Inputs(), 3 * k);
                inputs.m_dTemperature = air.m_dTemperature;
                inputs.m_dPressure = air.m_dPressure;
                inputs.m_dRelHumidity = air.m_dRelHumidity;
            }
            const LineResults typed = Compute(*doc, inputs);
            // An assertion that stops the test, since the points after a first difference would
            // start from a state that is already wrong.
            ASSERT_TRUE(SameBits(evaluator.Evaluate(inputs), typed));
            ASSERT_TRUE(SameAir(evaluator.Model().m_caseAir, LineModelOf(*doc).m_caseAir));
        }
    }
}

TEST_F(NewDocument, EditsMarkTheCaseModifiedOnlyWhenTheyChangeIt) {
    struct Case {
        const char* what;
        std::function<void(CTethraDoc&)> edit;
        bool modified;
    };
    const Case cases[] = {
        {"sheet, same values", [](CTethraDoc& d) { d.ConfirmInputSheet(d.Inputs()); }, false},
        {"sheet, a new value",
         [](CTethraDoc& d) {
             CaseInputs in = d.Inputs();
             in.m_dWeight = 0.4;
             d.ConfirmInputSheet(in);
         },
         true},
        {"units, same choice", [](CTethraDoc& d) { d.ConfirmUnits(UNITS_SI); }, false},
        {"units, the other system", [](CTethraDoc& d) { d.ConfirmUnits(UNITS_US); }, true},
        {"name, the same", [](CTethraDoc& d) { d.ConfirmCaseName(d.CaseName()); }, false},
        {"name, another", [](CTethraDoc& d) { d.ConfirmCaseName("Stunt"); }, true},
        {"repaint alone", [](CTethraDoc& d) { d.UpdateForDrawing(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new case clears the mark and returns to SI, so the rows do not depend on their order:
        // the unit choice of one row cannot turn the next one's "same choice" into a change.
        ASSERT_TRUE(doc->OnNewDocument());
        EXPECT_FALSE(doc->IsModified());
        c.edit(*doc);
        // The repaint carries out whatever the edit left pending, and must neither set the mark
        // nor clear it.
        doc->UpdateForDrawing();
        EXPECT_EQ(doc->IsModified(), c.modified);
    }
}

TEST_F(NewDocument, NewOpenAndSaveClearTheModifiedMark) {
    const std::string path = ::testing::TempDir() + "modified-mark.tqx";
    struct Case {
        const char* what;
        std::function<bool(CTethraDoc&)> step;
    };
    // The order matters: the open step reads the file that the save step has just written.
    const Case cases[] = {
        {"new", [](CTethraDoc& d) { return d.OnNewDocument(); }},
        {"save", [&](CTethraDoc& d) { return d.SaveCase(path).ok; }},
        {"open", [&](CTethraDoc& d) { return d.OpenCase(path).ok; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step's name makes the text new in each round. A name equal to the current one would
        // leave the mark unset.
        doc->ConfirmCaseName(std::string("edited before ") + c.what);
        ASSERT_TRUE(doc->IsModified());
        ASSERT_TRUE(c.step(*doc));
        EXPECT_FALSE(doc->IsModified());
    }
    std::remove(path.c_str());
}
