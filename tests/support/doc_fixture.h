// A document after its new-case step, with a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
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

    // The Units dialog's OK, then the repaint.
    void SwitchUnits(bool si) {
        doc->ConfirmUnits(si ? UNITS_SI : UNITS_US);
        doc->UpdateForDrawing();
    }

    // The input sheet's OK with the record's values and `edit` typed over them.
    void TypeIntoSheet(const std::function<void(CaseInputs&)>& edit = {}) {
        CaseInputs inputs = doc->Inputs();
        if (edit) {
            edit(inputs);
        }
        doc->ConfirmInputSheet(inputs);
    }

    // The same, then the repaint.
    void ConfirmSheet(const std::function<void(CaseInputs&)>& edit = {}) {
        TypeIntoSheet(edit);
        doc->UpdateForDrawing();
    }

    std::time_t now = FIXED_TIME;
    std::unique_ptr<CTethraDoc> doc;
};
