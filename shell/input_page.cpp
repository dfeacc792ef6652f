#include "shell/input_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <algorithm>

#include "document/typed_number.h"

namespace {

QString Number(double value) {
    return QString::fromStdString(FormatTypedNumber(value));
}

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

}  // namespace

InputCheck CheckInputText(const InputSpec& input, const QString& text) {
    // The blanks around a number in an edit are not part of it; the number itself takes the
    // one form that every front end reads.
    const TypedNumber typed = ParseTypedNumber(text.trimmed().toStdString(), input.wholeNumber);
    if (input.wholeNumber) {
        // A count is an unsigned number here: a minus sign asks for a positive one too.
        if (typed.problem != TypedNumber::Problem::None || typed.value < 0) {
            return {std::nullopt, QObject::tr("Please enter a positive integer.")};
        }
        if (!input.Accepts(typed.value)) {
            return {std::nullopt, QObject::tr("Please enter an integer between %1 and %2.")
                                      .arg(Number(input.min), Number(input.max))};
        }
        return {typed.value, {}};
    }
    if (typed.problem != TypedNumber::Problem::None) {
        return {std::nullopt, QObject::tr("Please enter a number.")};
    }
    if (!input.Accepts(typed.value)) {
        return {std::nullopt, QObject::tr("Please enter a number between %1 and %2.")
                                  .arg(Number(input.min), Number(input.max))};
    }
    return {typed.value, {}};
}

QString InputText(const InputSpec& input, const CaseInputs& inputs) {
    if (input.count != nullptr) {
        return QString::number(inputs.*input.count);
    }
    return Number(input.Get(inputs));
}

CInputPage::CInputPage(QString title, std::vector<InputId> exchange, std::vector<InputId> shown,
                       int units, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_exchange(std::move(exchange)) {
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QSet<QChar> taken;
    QWidget* previous = nullptr;
    for (const InputId id : shown) {
        const InputSpec& input = SpecOf(id);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(input.key.data(), input.key.size()));
        const int digits = input.wholeNumber ? 6 : 22;
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * digits);
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        const std::string_view unit = input.Unit(units);
        auto* unitLabel = new QLabel(QString::fromLatin1(unit.data(), unit.size()), this);
        unitLabel->setObjectName(edit->objectName() + QLatin1String("Unit"));
        unitLabel->setTextFormat(Qt::PlainText);
        unitLabel->setForegroundRole(QPalette::PlaceholderText);
        row->addWidget(unitLabel);
        row->addStretch();
        auto* label = new QLabel(
            WithMnemonic(QString::fromLatin1(input.label.data(), input.label.size()), taken), this);
        label->setBuddy(edit);
        form->addRow(label, row);
        if (previous != nullptr) {
            setTabOrder(previous, edit);
        }
        previous = edit;
        m_fields.push_back({id, edit});
    }
}

QLineEdit* CInputPage::Edit(InputId id) const {
    const auto it = std::find_if(m_fields.begin(), m_fields.end(),
                                 [id](const Field& field) { return field.id == id; });
    return it != m_fields.end() ? it->edit : nullptr;
}

void CInputPage::Fill(const CaseInputs& inputs) {
    for (const Field& field : m_fields) {
        field.edit->setText(InputText(SpecOf(field.id), inputs));
    }
    m_filled = true;
}

std::optional<CInputPage::Refusal> CInputPage::Read(CaseInputs& inputs) const {
    CaseInputs read = inputs;
    for (const InputId id : m_exchange) {
        const InputSpec& input = SpecOf(id);
        QLineEdit* edit = Edit(id);
        const InputCheck check = CheckInputText(input, edit->text());
        if (!check.value) {
            return Refusal{edit, check.prompt};
        }
        input.Set(read, *check.value);
    }
    inputs = read;
    return std::nullopt;
}

void CInputPage::Refuse(const Refusal& refusal) {
    QMessageBox::warning(this, tr("Input Parameters"), refusal.prompt);
    refusal.edit->setFocus(Qt::OtherFocusReason);
    refusal.edit->selectAll();
}

void CInputPage::FocusFirstField() {
    if (!m_fields.empty()) {
        m_fields.front().edit->setFocus(Qt::OtherFocusReason);
        m_fields.front().edit->selectAll();
    }
}
