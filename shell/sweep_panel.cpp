/*
 * Holds the controls that describe a chart's sweep: one input varied over a range, optionally a
 * second input with one line per value, and the results to plot. SetChoice, Reset and Restore
 * write the controls; Read checks them and returns a choice or a sentence saying what is wrong.
 * One of the writers has to run first, as they give the result rows their names. While they write,
 * m_filling keeps the handlers from signalling, and a single changed signal follows. List rows and
 * RESULT_FIELDS share their index throughout.
 */
#include "shell/sweep_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/number_text.h"
#include "charts/chart_data.h"
#include "document/typed_number.h"
#include "shell/qt_text.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"

namespace {

// A count box that takes a number above its most as typed, then sets the most, and tells so
// (a plain spin box would refuse the digit that goes past it, and say nothing).
class CCountBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    // Whether the last count typed was more than the most; cleared when it is read.
    bool TakeClamped() { return std::exchange(m_clamped, false); }

protected:
    // With a most of 50, QSpinBox calls 500 invalid and would not let the last digit in. Calling
    // it intermediate lets the text stand until Enter or loss of focus, when fixup replaces it.
    QValidator::State validate(QString& text, int& pos) const override {
        const QValidator::State state = QSpinBox::validate(text, pos);
        if (state == QValidator::Invalid && Above(text)) {
            return QValidator::Intermediate;
        }
        return state;
    }
    // Runs when editing ends on text that is not acceptable. With a most of 50, 500 becomes 50,
    // and the flag keeps that for TakeClamped to report.
    void fixup(QString& text) const override {
        if (Above(text)) {
            text = QString::number(maximum());
            m_clamped = true;
            return;
        }
        QSpinBox::fixup(text);
    }

private:
    // Digits alone, of a number above the most (or too large for any count).
    bool Above(const QString& text) const {
        const QString typed = text.trimmed();
        // Empty text needs its own test because all_of holds for no characters. A sign or a letter
        // leaves the verdict to QSpinBox.
        if (typed.isEmpty() ||
            !std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) {
            return false;
        }
        bool whole = false;
        const qlonglong number = typed.toLongLong(&whole);
        return !whole || number > maximum();
    }

    mutable bool m_clamped = false;
};

// "Line tension (N)", as the chart's axis titles it.
QString FieldText(const ResultField& field, UnitSystem units) {
    return QString::fromStdString(
        AxisTitle(Capitalised(field.noun), std::string(field.Unit(units))));
}

QString NumberText(double value) {
    return QString::fromStdString(FormatTypedNumber(value));
}

const InputInfo& InputAt(const QComboBox* box) {
    return InputInfoOf(static_cast<InputId>(box->currentData().toInt()));
}

void SelectInput(QComboBox* box, InputId id) {
    box->setCurrentIndex(std::max(0, box->findData(static_cast<int>(id))));
}

}  // namespace

// The controls are made before m_secondShown and m_fields are connected, so creating the unticked
// rows signals nothing. The defaults function is kept, to be asked for a range when the user picks
// another input and by Reset.
CSweepPanel::CSweepPanel(DefaultAxis defaults, QWidget* parent)
    : QWidget(parent), m_defaults(std::move(defaults)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QFormLayout* first = AddFirstAxis(*layout);
    layout->addSpacing(6);
    QFormLayout* second = AddSecondAxis(*layout);
    AlignEdits({first, second});
    layout->addSpacing(6);
    AddFields(*layout);

    connect(m_secondShown, &QCheckBox::toggled, this, [this] {
        ShowSecond();
        if (!m_filling) {
            emit changed();
        }
    });
    connect(m_fields, &QListWidget::itemChanged, this, [this] {
        if (!m_filling) {
            emit changed();
        }
    });
    ShowSecond();
}

void CSweepPanel::AddEditRow(QFormLayout& form, const QString& text, QLineEdit* edit) {
    // The label's Alt key reaches the edit itself: the row around it and its unit takes no
    // focus.
    auto* label = new QLabel(text, this);
    label->setBuddy(edit);
    form.addRow(label, edit->parentWidget());
}

QFormLayout* CSweepPanel::AddFirstAxis(QVBoxLayout& layout) {
    // The handlers that MakeAxis connects look the axis up in m_first or m_secondAxis when they
    // run, so its result has to be stored there.
    m_first = MakeAxis(QStringLiteral("first"), MOST_POINTS);
    auto* first = new QFormLayout;
    first->addRow(tr("&Vary:"), m_first.input);
    AddEditRow(*first, tr("&From:"), m_first.from);
    AddEditRow(*first, tr("&To:"), m_first.to);
    auto* pointsLabel = new QLabel(tr("&Points:"), this);
    pointsLabel->setBuddy(m_first.count);
    first->addRow(pointsLabel, CountRow(m_first));
    layout.addLayout(first);
    return first;
}

QFormLayout* CSweepPanel::AddSecondAxis(QVBoxLayout& layout) {
    m_secondShown = new QCheckBox(tr("&One line per"), this);
    m_secondShown->setObjectName(QStringLiteral("secondShown"));
    m_secondAxis = MakeAxis(QStringLiteral("second"), MOST_LINES);
    auto* perLine = new QHBoxLayout;
    perLine->addWidget(m_secondShown);
    perLine->addWidget(m_secondAxis.input, 1);
    layout.addLayout(perLine);
    // This box holds the range and count of the second axis, so ShowSecond can disable them
    // together. The input's combo box stays outside, beside the tick, and is disabled on its own.
    m_secondBox = new QWidget(this);
    auto* second = new QFormLayout(m_secondBox);
    second->setContentsMargins(0, 0, 0, 0);
    AddEditRow(*second, tr("Fro&m:"), m_secondAxis.from);
    AddEditRow(*second, tr("To:"), m_secondAxis.to);
    auto* linesLabel = new QLabel(tr("L&ines:"), this);
    linesLabel->setBuddy(m_secondAxis.count);
    second->addRow(linesLabel, CountRow(m_secondAxis));
    layout.addWidget(m_secondBox);
    return second;
}

// Takes two passes: the widest label of all the forms is found, then set as the least width of
// each. Labels of 50 and 64 pixels both end up 64 wide.
void CSweepPanel::AlignEdits(std::initializer_list<const QFormLayout*> forms) {
    // The edits of both groups in one column, whichever group has the longer labels.
    int labelWidth = 0;
    for (const QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (const QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole)) {
                labelWidth = std::max(labelWidth, label->widget()->sizeHint().width());
            }
        }
    }
    for (const QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (const QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole)) {
                label->widget()->setMinimumWidth(labelWidth);
            }
        }
    }
}

// Rows follow the order of RESULT_FIELDS, which the other methods rely on when they use a row
// number as its index. They have no text until ShowUnits, since the text includes the unit.
void CSweepPanel::AddFields(QVBoxLayout& layout) {
    auto* fieldsLabel = new QLabel(tr("Res&ults to show:"), this);
    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("fields"));
    // The longest names are cut short with their full text in the tip, rather than scrolled.
    m_fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fields->setTextElideMode(Qt::ElideRight);
    m_fields->setUniformItemSizes(true);
    fieldsLabel->setBuddy(m_fields);
    for (const ResultField& field : RESULT_FIELDS) {
        auto* item = new QListWidgetItem(m_fields);
        item->setData(Qt::UserRole, QString::fromLatin1(field.name));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout.addWidget(fieldsLabel);
    layout.addWidget(m_fields, 1);
}

// Builds the widgets of one axis and returns their pointers by value. The lambdas connected to the
// count and input boxes therefore capture isSecond and fetch the member later; a reference to the
// local axis would dangle after the return.
CSweepPanel::AxisControls CSweepPanel::MakeAxis(const QString& prefix, int mostPoints) {
    AxisControls axis{};
    axis.input = new QComboBox(this);
    axis.input->setObjectName(prefix + QStringLiteral("Input"));
    for (const InputInfo& info : CASE_INPUTS) {
        // A timing is no input of the computation.
        if (IsComputedWith(info)) {
            axis.input->addItem(Label(info.noun), static_cast<int>(info.id));
        }
    }
    const auto edit = [this, &prefix](QLineEdit*& line, QLabel*& unit, const char* name) {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        line = new QLineEdit(row);
        line->setObjectName(prefix + QLatin1String(name));
        unit = new QLabel(row);
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QStringLiteral("mmHg__")));
        layout->addWidget(line, 1);
        layout->addWidget(unit);
        // Typing alone sends textEdited, so ShowAxis and Restore can set the texts without a
        // changed signal from here.
        connect(line, &QLineEdit::textEdited, this, &CSweepPanel::changed);
    };
    edit(axis.from, axis.fromUnit, "From");
    edit(axis.to, axis.toUnit, "To");
    axis.count = new CCountBox(this);
    axis.count->setObjectName(prefix + QStringLiteral("Count"));
    axis.count->setRange(2, mostPoints);
    // The limit tells the two axes apart, which requires MOST_LINES and MOST_POINTS to differ.
    const bool isSecond = mostPoints == MOST_LINES;
    axis.countNote = new QLabel(
        isSecond ? tr("%1 lines at most").arg(mostPoints) : tr("%1 points at most").arg(mostPoints),
        this);
    axis.countNote->setObjectName(prefix + QStringLiteral("CountNote"));
    axis.countNote->hide();
    // shown is the input whose count is in the box; counts remembers one count per input, all
    // starting from the axis's default.
    axis.shown = InputAt(axis.input).id;
    axis.counts.fill(isSecond ? SECOND_CHART_LINES : FIRST_CHART_POINTS);
    connect(axis.count, &QSpinBox::valueChanged, this, [this, isSecond] {
        AxisControls& changedAxis = isSecond ? m_secondAxis : m_first;
        // Reading the flag clears it, so the note appears when a count is cut to the most and goes
        // at the next change. After a cut, editingFinished finds the flag cleared and leaves the
        // note standing.
        changedAxis.countNote->setVisible(
            static_cast<CCountBox*>(changedAxis.count)->TakeClamped());
        if (!m_filling) {
            changedAxis.counts[static_cast<std::size_t>(changedAxis.shown)] =
                changedAxis.count->value();
            emit changed();
        }
    });
    // Left with the most already in the box, the count does not change: the note shows all the
    // same.
    connect(axis.count, &QSpinBox::editingFinished, this, [this, isSecond] {
        AxisControls& changedAxis = isSecond ? m_secondAxis : m_first;
        if (static_cast<CCountBox*>(changedAxis.count)->TakeClamped()) {
            changedAxis.countNote->show();
        }
    });
    // Another input brings its own range around the case's value, and its own count.
    connect(axis.input, &QComboBox::currentIndexChanged, this, [this, isSecond] {
        // Without this, SelectInput inside ShowAxis would lead back here and into ShowAxis again,
        // with a changed signal sent halfway through the filling.
        if (m_filling) {
            return;
        }
        AxisControls& changedAxis = isSecond ? m_secondAxis : m_first;
        const InputId id = InputAt(changedAxis.input).id;
        // The count remembered for the new input is passed on. With 40 set for one input and 25
        // for another, switching between them asks for 40 and 25 again, while a typed range is
        // replaced.
        const SweepAxis values = m_defaults(id, changedAxis.counts[static_cast<std::size_t>(id)]);
        ShowAxis(changedAxis, values);
        emit changed();
    });
    return axis;
}

QWidget* CSweepPanel::CountRow(AxisControls& axis) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    axis.count->setParent(row);
    axis.countNote->setParent(row);
    axis.countNote->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(axis.count);
    layout->addWidget(axis.countNote, 1);
    // The note comes and goes without moving the count box.
    QSizePolicy keep = axis.countNote->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    axis.countNote->setSizePolicy(keep);
    return row;
}

// Shows one axis without signalling. The former state of m_filling is put back, not false, because
// SetChoice and Reset call this in the middle of their own filling and would otherwise signal from
// then on.
void CSweepPanel::ShowAxis(AxisControls& axis, const SweepAxis& values) {
    const bool wasFilling = m_filling;
    m_filling = true;
    SelectInput(axis.input, values.input);
    axis.shown = values.input;
    axis.from->setText(NumberText(values.from));
    axis.to->setText(NumberText(values.to));
    // Clamped while still 64 bits wide, so the cast to int cannot overflow: with limits of 2 and
    // 50, a count of 500 shows as 50.
    axis.count->setValue(static_cast<int>(
        std::clamp<std::int64_t>(values.count, axis.count->minimum(), axis.count->maximum())));
    // A count that the input sets (the number of lines: one point per value) is not the one
    // chosen for the others.
    if (!InputInfoOf(values.input).wholeNumber) {
        axis.counts[static_cast<std::size_t>(values.input)] = axis.count->value();
    }
    const QString unit = Utf8(InputInfoOf(values.input).Unit(m_units));
    axis.fromUnit->setText(unit);
    axis.toUnit->setText(unit);
    m_filling = wasFilling;
}

// Changes labels only; the numbers in the edits are not converted. Setting a row's text or tip
// sends itemChanged, so callers keep m_filling set around this.
void CSweepPanel::ShowUnits() {
    for (const AxisControls* axis : {&m_first, &m_secondAxis}) {
        const QString unit = Utf8(InputAt(axis->input).Unit(m_units));
        axis->fromUnit->setText(unit);
        axis->toUnit->setText(unit);
    }
    for (int i = 0; i < m_fields->count(); ++i) {
        m_fields->item(i)->setText(FieldText(RESULT_FIELDS[i], m_units));
        m_fields->item(i)->setToolTip(m_fields->item(i)->text());
    }
}

void CSweepPanel::ShowSecond() {
    m_secondBox->setEnabled(m_secondShown->isChecked());
    m_secondAxis.input->setEnabled(m_secondShown->isChecked());
}

// m_units has to be set before ShowAxis, which writes the unit labels from it. A choice without a
// second axis unticks it but leaves its range and count as they were. Listeners get their signal
// once all the controls agree.
void CSweepPanel::SetChoice(const SweepChoice& choice, UnitSystem units) {
    m_filling = true;
    m_units = units;
    ShowAxis(m_first, choice.first);
    m_secondShown->setChecked(choice.second.has_value());
    if (choice.second) {
        ShowAxis(m_secondAxis, *choice.second);
    }
    for (int i = 0; i < m_fields->count(); ++i) {
        const ResultField* field = &RESULT_FIELDS[i];
        const bool chosen =
            std::find(choice.fields.begin(), choice.fields.end(), field) != choice.fields.end();
        m_fields->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    ShowUnits();
    ShowSecond();
    m_filling = false;
    emit changed();
}

// SetChoice passes over an absent second axis, so its defaults are written here first, and ticking
// it later finds a range and count filled in. No signal is sent in between; SetChoice sends the
// one for the whole reset.
void CSweepPanel::Reset(UnitSystem units) {
    SweepChoice choice;
    choice.first = m_defaults(FIRST_CHART_INPUT, FIRST_CHART_POINTS);
    m_filling = true;
    m_units = units;
    ShowAxis(m_secondAxis, m_defaults(SECOND_CHART_INPUT, SECOND_CHART_LINES));
    m_filling = false;
    choice.fields.push_back(FindResultField(FIRST_CHART_FIELD));
    SetChoice(choice, units);
}

// Stops at the first end that cannot be read as a number, From before To, and names it in the
// problem text; otherwise that text is left alone.
std::optional<SweepAxis> CSweepPanel::ReadAxis(const AxisControls& axis, const QString& which,
                                               QString& problem) const {
    const InputInfo& info = InputAt(axis.input);
    SweepAxis values{info.id, 0.0, 0.0, axis.count->value()};
    for (auto [edit, value, name] : {std::tuple{axis.from, &values.from, tr("From")},
                                     std::tuple{axis.to, &values.to, tr("To")}}) {
        const TypedNumber typed = ParseTypedNumber(edit->text().trimmed().toStdString(), false);
        if (typed.problem != TypedNumber::Problem::None) {
            problem = tr("Type a number in %1 of %2.").arg(name, which);
            return std::nullopt;
        }
        *value = typed.value;
    }
    return values;
}

// The choice is set only once all the checks have passed; each earlier return carries a problem
// instead. The first fault ends the reading, so the user gets one sentence at a time.
SweepReading CSweepPanel::Read() const {
    SweepReading reading;
    SweepChoice choice;
    const std::optional<SweepAxis> first =
        ReadAxis(m_first, tr("the input varied"), reading.problem);
    if (!first) {
        return reading;
    }
    choice.first = *first;
    if (m_secondShown->isChecked()) {
        // Read only when ticked, so unreadable text in the disabled edits does not hold up the
        // chart.
        choice.second = ReadAxis(m_secondAxis, tr("the lines"), reading.problem);
        if (!choice.second) {
            return reading;
        }
        if (choice.second->input == choice.first.input) {
            reading.problem = tr("Choose another input for the lines than the one varied.");
            return reading;
        }
        // Each box keeps to its own limit, but the product can still pass the total: if the most
        // were 1000, 30 lines of 50 points would make 1500 and be refused.
        if (choice.first.count * choice.second->count > MOST_POINTS) {
            reading.problem = tr("A chart holds at most %1 points, and %2 lines of %3 points "
                                 "would be %4. Choose fewer points or fewer lines.")
                                  .arg(MOST_POINTS)
                                  .arg(choice.second->count)
                                  .arg(choice.first.count)
                                  .arg(choice.first.count * choice.second->count);
            return reading;
        }
    }
    for (int i = 0; i < m_fields->count(); ++i) {
        if (m_fields->item(i)->checkState() == Qt::Checked) {
            choice.fields.push_back(&RESULT_FIELDS[i]);
        }
    }
    if (choice.fields.empty()) {
        reading.problem = tr("Tick at least one of the results to show.");
        return reading;
    }
    reading.choice = std::move(choice);
    return reading;
}

// Texts are stored as typed, even where Read would refuse them, and the second axis is stored
// whether ticked or not, so its values are there when it is ticked again.
void CSweepPanel::Save(CSettings& settings) const {
    settings.Set(settings::CHARTS_UNITS, m_units);
    const auto save = [&](const AxisControls& axis, QLatin1StringView input, QLatin1StringView from,
                          QLatin1StringView to, QLatin1StringView count) {
        const std::string_view key = InputAt(axis.input).key;
        settings.Set(input, QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
        settings.Set(from, axis.from->text());
        settings.Set(to, axis.to->text());
        settings.Set(count, axis.count->value());
    };
    save(m_first, settings::CHARTS_INPUT, settings::CHARTS_FROM, settings::CHARTS_TO,
         settings::CHARTS_COUNT);
    save(m_secondAxis, settings::CHARTS_SECOND_INPUT, settings::CHARTS_SECOND_FROM,
         settings::CHARTS_SECOND_TO, settings::CHARTS_SECOND_COUNT);
    settings.Set(settings::CHARTS_SECOND_SHOWN, m_secondShown->isChecked());
    QStringList fields;
    for (int i = 0; i < m_fields->count(); ++i) {
        if (m_fields->item(i)->checkState() == Qt::Checked) {
            // Stored by name, not by row number, so the ticks do not depend on the order of the
            // list.
            fields.append(QString::fromLatin1(RESULT_FIELDS[i].name));
        }
    }
    settings.Set(settings::CHARTS_FIELDS, fields);
}

// Returns false before touching a control if no input was saved or the units differ, since the
// stored texts are bare numbers and are not converted. The caller can then turn to Reset.
bool CSweepPanel::Restore(const CSettings& settings, UnitSystem units) {
    if (!settings.Has(settings::CHARTS_INPUT) || settings.Number(settings::CHARTS_UNITS) != units) {
        return false;
    }
    const auto restore = [&](AxisControls& axis, QLatin1StringView input, QLatin1StringView from,
                             QLatin1StringView to, QLatin1StringView count) {
        for (const InputInfo& info : CASE_INPUTS) {
            if (settings.Text(input) == QLatin1String(info.key)) {
                SelectInput(axis.input, info.id);
                axis.shown = info.id;
            }
        }
        axis.from->setText(settings.Text(from));
        axis.to->setText(settings.Text(to));
        axis.count->setValue(settings.Number(count, axis.count->value()));
        // The valueChanged handler does not record counts while m_filling is set, so it is done
        // here.
        axis.counts[static_cast<std::size_t>(axis.shown)] = axis.count->value();
    };
    m_filling = true;
    m_units = units;
    restore(m_first, settings::CHARTS_INPUT, settings::CHARTS_FROM, settings::CHARTS_TO,
            settings::CHARTS_COUNT);
    restore(m_secondAxis, settings::CHARTS_SECOND_INPUT, settings::CHARTS_SECOND_FROM,
            settings::CHARTS_SECOND_TO, settings::CHARTS_SECOND_COUNT);
    m_secondShown->setChecked(settings.Flag(settings::CHARTS_SECOND_SHOWN));
    const QStringList fields = settings.Texts(settings::CHARTS_FIELDS);
    for (int i = 0; i < m_fields->count(); ++i) {
        const bool chosen = fields.contains(QString::fromLatin1(RESULT_FIELDS[i].name));
        m_fields->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    // Comes after the inputs are selected, since the axis units depend on them, and before
    // m_filling is cleared, since changing the row texts would signal.
    ShowUnits();
    ShowSecond();
    m_filling = false;
    emit changed();
    return true;
}
