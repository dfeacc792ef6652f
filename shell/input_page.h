// One page of the input sheet: an edit for each of its inputs with the input's label and,
// beside it, the unit of the system in force, all from the core's tables of the sheet's pages
// and of the inputs. A page exchanges its values with the sheet's copy of the inputs: it fills
// its edits when it is first shown and reads them back, with the range checks in the page's
// order, when it is left or OK is pressed. An edit whose text the user has not touched gives back
// the exact value it was filled with, not the rounded text it shows.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "document/case_inputs.h"
#include "document/sheet_pages.h"
#include "shell/shown_number.h"

class QGridLayout;
class QLabel;
class QLineEdit;

class CInputPage : public QWidget {
    Q_OBJECT

public:
    // The first edit whose text is refused, and why.
    struct Refusal {
        QLineEdit* edit = nullptr;
        QString prompt;
    };

    CInputPage(const SheetPage& page, UnitSystem units, QWidget* parent);

    const SheetPage& Page() const { return m_page; }
    bool IsFilled() const { return m_filled; }
    // Shows the values of `inputs` in the edits.
    void Fill(const CaseInputs& inputs);
    // Reads the edits into `inputs`; on a refusal `inputs` is left as it was.
    std::optional<Refusal> Read(CaseInputs& inputs) const;
    // Tells the user, and puts the focus on the edit with its text selected.
    void Refuse(const Refusal& refusal);
    // Puts the focus on the topmost edit with its text selected, ready to type over.
    void FocusFirstField();

    QLineEdit* Edit(InputId id) const;

    // The width of the widest label on the page; the sheet makes the label column of every
    // page as wide as the widest of all, so that the edits stand at the same place on each.
    int LabelColumnWidth() const;
    void SetLabelColumnWidth(int width);

private:
    struct Field {
        InputId id;
        QLineEdit* edit;
        QLabel* label;
        ShownNumber shown;  // what Fill showed, and the exact value behind it
    };

    const Field* Find(InputId id) const;

    QGridLayout* m_grid;
    const SheetPage& m_page;
    std::vector<Field> m_fields;
    bool m_filled = false;
};
