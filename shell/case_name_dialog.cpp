/*
 * Asks for one line of text in a modal dialog that lives on Ask's stack, so the caller gets a copy
 * of the name and no widget outlives the call.
 */
#include "shell/case_name_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CCaseNameDialog::CCaseNameDialog(const QString& name, QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(name, this)) {
    setWindowTitle(tr("Case Name"));
    auto* label = new QLabel(tr("Case &Name"), this);
    // Alt+N, the label's mnemonic, moves the focus to the edit.
    label->setBuddy(m_edit);
    m_edit->setMinimumWidth(m_edit->fontMetrics().averageCharWidth() * 60);
    // All of it selected, with the cursor at its start so that a long name shows its beginning.
    m_edit->setSelection(static_cast<int>(name.size()), -static_cast<int>(name.size()));
    m_edit->setFocus();

    auto* field = new QVBoxLayout;
    // Equal stretches above and below keep the label and edit centred beside the buttons.
    field->addStretch();
    field->addWidget(label);
    field->addWidget(m_edit);
    field->addStretch();
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(field, 1);
    layout->addWidget(buttons);
}

QString CCaseNameDialog::Name() const {
    return m_edit->text();
}

std::optional<QString> CCaseNameDialog::Ask(QWidget* parent, const QString& name) {
    CCaseNameDialog dialog(name, parent);
    // Escape ends here too, as Cancel; an empty name confirmed with OK comes back as an empty
    // string, not as nullopt.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Name();
}
