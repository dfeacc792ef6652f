// A document after its new-case step, with a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "document/tethra_doc.h"

// 2025-12-22 16:00:00 UTC, a Monday.
constexpr std::time_t FIXED_TIME = 1766419200;

class NewDocument : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<CTethraDoc>();
        doc->SetClock([this] { return now; });
        ASSERT_TRUE(doc->OnNewDocument());
    }

    // What the Units dialog does on OK, then the repaint.
    void SwitchUnits(bool si) {
        doc->m_bSIUnits = si;
        doc->m_bUnitsChanged = true;
        doc->Recalculate();
    }

    // What the input sheet does on OK, then the repaint.
    void ConfirmSheet() {
        doc->m_bInputsChanged = true;
        doc->Recalculate();
    }

    std::time_t now = FIXED_TIME;
    std::unique_ptr<CTethraDoc> doc;
};
