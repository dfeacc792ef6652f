// The about box: the program's icon and version, what it is and its licence, and the version
// line of the older program whose figures it gives.
#pragma once

#include <QDialog>

class CAboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};
