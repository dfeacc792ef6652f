// The input sheet: the numeric inputs of a case on the pages of SHEET_PAGES, with OK and Cancel.
// It edits a copy of the inputs, in the units in which the case holds them, and gives back
// the values only on OK; it never touches the document.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "document/case_inputs.h"
#include "document/sheet_pages.h"

class CInputPage;
class QTabWidget;

class CInputSheet : public QDialog {
    Q_OBJECT

public:
    // `units` names the unit system of `inputs`, for the labels beside the edits.
    CInputSheet(const CaseInputs& inputs, UnitSystem units, QWidget* parent = nullptr);

    // Runs the sheet; the values on OK, nothing on Cancel.
    static std::optional<CaseInputs> Edit(QWidget* parent, const CaseInputs& inputs,
                                          UnitSystem units);

    // The values as read back so far: those of the pages that were opened, the others as
    // they came.
    const CaseInputs& Values() const { return m_values; }

    QTabWidget* Tabs() const { return m_tabs; }
    CInputPage* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }

    void accept() override;

private:
    void PageChanged(int index);
    // Reads the page back; on a refusal tells the user and returns false.
    bool ReadPage(int index);

    CaseInputs m_values;
    QTabWidget* m_tabs;
    std::array<CInputPage*, SHEET_PAGES.size()> m_pages{};
    int m_current = 0;
};
