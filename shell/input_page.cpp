#include "shell/input_page.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "shell/qt_text.h"

namespace {

// Gives the label a mnemonic on its first letter that no other label of the page has taken,
// so that Alt and that letter reach the edit; the text stays as it is.
QString WithMnemonic(QString label, QSet<QChar>& taken) {
    for (qsizetype i = 0; i < label.size(); ++i) {
        const QChar key = label[i].toLower();
        if (key.isLetter() && !taken.contains(key)) {
            taken.insert(key);
            label.insert(i, QLatin1Char('&'));
            return label;
        }
    }
    return label;
}

// The label of an edit, with a mnemonic. Qt draws the underlined letter as a run of its own,
// which loses the kerning on either side of it (the "Te" of "Temperature"), so the text is
// wider on screen than QLabel measures it; this label asks for that difference as well.
class CFieldLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override { return QLabel::sizeHint() + QSize(KerningLost(), 0); }
    QSize minimumSizeHint() const override {
        return QLabel::minimumSizeHint() + QSize(KerningLost(), 0);
    }

private:
    int KerningLost() const {
        QString shown = text();
        const qsizetype at = shown.indexOf(QLatin1Char('&'));
        if (at < 0 || at + 1 >= shown.size()) {
            return 0;
        }
        shown.remove(at, 1);
        const QFontMetricsF metrics(font());
        const qreal runs = metrics.horizontalAdvance(shown.left(at)) +
                           metrics.horizontalAdvance(shown.mid(at, 1)) +
                           metrics.horizontalAdvance(shown.mid(at + 1));
        return std::max(0, static_cast<int>(std::ceil(runs - metrics.horizontalAdvance(shown))));
    }
};

// The edit's text as the core checks it. Qt knows more blanks than ASCII's, and none of them
// is part of a number either.
InputCheck CheckTypedText(const InputInfo& input, const QLineEdit& edit) {
    return CheckInputText(input, edit.text().trimmed().toStdString());
}

}  // namespace

CInputPage::CInputPage(const SheetPage& page, UnitSystem units, QWidget* parent)
    : QWidget(parent), m_grid(new QGridLayout(this)), m_page(page) {
    // Label, edit and unit in columns of their own, so that each has the room its text needs;
    // what is left over goes to the right and below.
    m_grid->setColumnStretch(3, 1);
    m_grid->setRowStretch(static_cast<int>(page.shown.size()), 1);
    QSet<QChar> taken;
    QWidget* previous = nullptr;
    int row = 0;
    for (const InputId id : page.shown) {
        const InputInfo& input = InputInfoOf(id);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(input.key.data(), input.key.size()));
        // Every edit as wide as the others, at the width a line edit asks for, which holds the
        // longest text of a number that the sheet shows.
        edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (input.optional && IsComputedWith(input)) {
            // An empty edit leaves it out; its clear button empties it.
            edit->setPlaceholderText(Utf8(NOT_GIVEN_TEXT));
            edit->setClearButtonEnabled(true);
        }
        auto* label = new CFieldLabel(WithMnemonic(Utf8(input.label), taken), this);
        label->setBuddy(edit);
        auto* unitLabel = new QLabel(Utf8(SheetUnitText(input, units)), this);
        unitLabel->setObjectName(edit->objectName() + QLatin1String("Unit"));
        unitLabel->setTextFormat(Qt::PlainText);
        unitLabel->setForegroundRole(QPalette::PlaceholderText);
        m_grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(edit, row, 1);
        m_grid->addWidget(unitLabel, row, 2, Qt::AlignLeft | Qt::AlignVCenter);
        ++row;
        if (previous != nullptr) {
            setTabOrder(previous, edit);
        }
        previous = edit;
        m_fields.push_back({id, edit, label, {}});
    }
}

const CInputPage::Field* CInputPage::Find(InputId id) const {
    const auto it = std::find_if(m_fields.begin(), m_fields.end(),
                                 [id](const Field& field) { return field.id == id; });
    return it != m_fields.end() ? &*it : nullptr;
}

QLineEdit* CInputPage::Edit(InputId id) const {
    const Field* field = Find(id);
    return field != nullptr ? field->edit : nullptr;
}

int CInputPage::LabelColumnWidth() const {
    int width = 0;
    for (const Field& field : m_fields) {
        width = std::max(width, field.label->sizeHint().width());
    }
    return width;
}

void CInputPage::SetLabelColumnWidth(int width) {
    m_grid->setColumnMinimumWidth(0, width);
}

void CInputPage::Fill(const CaseInputs& inputs) {
    for (Field& field : m_fields) {
        const InputInfo& input = InputInfoOf(field.id);
        field.shown.Show(*field.edit, Utf8(SheetFieldText(input, inputs)), input.Get(inputs));
    }
    m_filled = true;
}

std::optional<CInputPage::Refusal> CInputPage::Read(CaseInputs& inputs) const {
    CaseInputs read = inputs;
    for (const InputId id : m_page.checks) {
        const InputInfo& input = InputInfoOf(id);
        const Field& field = *Find(id);
        QLineEdit* edit = field.edit;
        const bool untouched = field.shown.Untouched(*edit);
        InputCheck check =
            untouched ? CheckInputValue(input, field.shown.value) : CheckTypedText(input, *edit);
        if (untouched && !check.value) {
            // Only the noise beyond what is shown may lie outside the range (300.0000000001
            // shown as "300"): the value shown is what the user has let stand.
            check = CheckTypedText(input, *edit);
        }
        if (!check.value) {
            return Refusal{edit, Utf8(check.prompt)};
        }
        input.Set(read, *check.value);
    }
    inputs = read;
    return std::nullopt;
}

void CInputPage::Refuse(const Refusal& refusal) {
    // Under the title of the dialog that holds the page: the sheet's, or Timed Laps'.
    QMessageBox::warning(this, window()->windowTitle(), refusal.prompt);
    QLineEdit* edit = refusal.edit;
    const auto focus = [edit] {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    };
    focus();
    // Again once the key that left the page is done with: the tab widget's Ctrl+Tab gives the
    // focus to its tab bar when the window has none, as it has none while the message closes.
    QTimer::singleShot(0, edit, focus);
}

void CInputPage::FocusFirstField() {
    if (!m_fields.empty()) {
        m_fields.front().edit->setFocus(Qt::OtherFocusReason);
        m_fields.front().edit->selectAll();
    }
}
