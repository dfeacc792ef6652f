// A number shown rounded in an edit, with the exact value behind it. As long as the user has
// not typed in the edit, the exact value is what the edit holds: confirming what was filled in
// changes nothing. Typed text, even the very text shown, is read as typed.
#pragma once

#include <QLineEdit>
#include <QString>
#include <utility>

struct ShownNumber {
    QString text;
    double value = 0.0;

    // Fills `edit` with the text and remembers both.
    void Show(QLineEdit& edit, QString shown, double exact) {
        text = std::move(shown);
        value = exact;
        edit.setText(text);
    }
    bool Untouched(const QLineEdit& edit) const {
        return !edit.isModified() && edit.text() == text;
    }
};
