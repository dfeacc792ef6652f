// The charts window's choice of what to sweep: the input to vary over its range and number of
// points, optionally a second input with one line per value, and the results to show. Texts
// are read as the input sheet reads them; a change of any control is announced, and what the
// controls hold is read back as a sweep the analysis layer checks.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "analysis/sweep_grid.h"
#include "charts/chart_data.h"
#include "document/case_inputs.h"
#include "model/line_results.h"

class CSettings;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QVBoxLayout;

struct SweepChoice {
    SweepAxis first;
    std::optional<SweepAxis> second;
    std::vector<const ResultField*> fields;
};

// The controls' contents, or the sentence that says what to mend.
struct SweepReading {
    std::optional<SweepChoice> choice;
    QString problem;
};

// A range of an input around its value in the case, in the case's display units, with a
// number of points (which a count such as the number of lines replaces with its own).
using DefaultAxis = std::function<SweepAxis(InputId input, std::int64_t count)>;

class CSweepPanel : public QWidget {
    Q_OBJECT

public:
    // The most lines of one chart, one per value of the second input, and the most points of
    // the chart in all: the chart holds a figure of every point for its CSV, and the window
    // computes a million points without waiting for them.
    static constexpr int MOST_LINES = static_cast<int>(MOST_CHART_LINES);
    static constexpr int MOST_POINTS = 1'000'000;

    CSweepPanel(DefaultAxis defaults, QWidget* parent = nullptr);

    // Shows a choice in the controls, with the units of a unit system.
    void SetChoice(const SweepChoice& choice, UnitSystem units);
    // Defaults for every control: the airspeed around the case's, and the line tension.
    void Reset(UnitSystem units);
    SweepReading Read() const;
    UnitSystem Units() const { return m_units; }

    // Kept as typed, with the unit system they were typed in; restored only in that system.
    void Save(CSettings& settings) const;
    bool Restore(const CSettings& settings, UnitSystem units);

    QComboBox* InputBox() const { return m_first.input; }
    QCheckBox* SecondShown() const { return m_secondShown; }
    QListWidget* FieldList() const { return m_fields; }

signals:
    void changed();

private:
    struct AxisControls {
        QComboBox* input;
        QLineEdit* from;
        QLineEdit* to;
        QSpinBox* count;
        QLabel* fromUnit;
        QLabel* toUnit;
        // Beside the count: says so when a typed count was more than the most.
        QLabel* countNote;
        // The input the axis shows, and the count last chosen for each input: another input
        // brings its own count back.
        InputId shown;
        std::array<int, CASE_INPUTS.size()> counts;
    };

    // The constructor's steps: the first axis, the second with its check box, the edits of
    // both in one column, and the list of results.
    QFormLayout* AddFirstAxis(QVBoxLayout& layout);
    QFormLayout* AddSecondAxis(QVBoxLayout& layout);
    void AlignEdits(std::initializer_list<const QFormLayout*> forms);
    void AddFields(QVBoxLayout& layout);
    void AddEditRow(QFormLayout& form, const QString& text, QLineEdit* edit);
    AxisControls MakeAxis(const QString& prefix, int mostPoints);
    // The count box of an axis, in a row with its note.
    QWidget* CountRow(AxisControls& axis);
    void ShowAxis(AxisControls& axis, const SweepAxis& values);
    std::optional<SweepAxis> ReadAxis(const AxisControls& axis, const QString& which,
                                      QString& problem) const;
    void ShowUnits();
    void ShowSecond();

    DefaultAxis m_defaults;
    UnitSystem m_units = UNITS_SI;
    AxisControls m_first{};
    AxisControls m_secondAxis{};
    QCheckBox* m_secondShown = nullptr;
    QWidget* m_secondBox = nullptr;
    QListWidget* m_fields = nullptr;
    bool m_filling = false;  // true while the controls are filled, which announces nothing
};
