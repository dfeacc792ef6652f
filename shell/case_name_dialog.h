// The case-name dialog: the name shown in the report's first line. It opens with the current
// name, selected, so that OK alone keeps it and typing replaces it; it returns the name and
// never touches the document.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;

class CCaseNameDialog : public QDialog {
    Q_OBJECT

public:
    CCaseNameDialog(const QString& name, QWidget* parent = nullptr);

    // Runs the dialog: the name on OK, nothing on Cancel.
    static std::optional<QString> Ask(QWidget* parent, const QString& name);

    QString Name() const;
    QLineEdit* NameEdit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};
