#include "shell/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Tethra"));
    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this) * 2;
    icon->setPixmap(QApplication::windowIcon().pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    // Shown as it stands: no mnemonic, no markup.
    auto* version = new QLabel(QStringLiteral("Kordax Version 0.09A"), this);
    version->setTextFormat(Qt::PlainText);
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    auto* about = new QLabel(
        tr("Tethra %1: a calculator for the control lines of a control-line model aircraft.\n"
           "Free software under the GNU General Public License, version 3 or later.")
            .arg(QApplication::applicationVersion()),
        this);
    about->setTextFormat(Qt::PlainText);
    about->setWordWrap(true);
    about->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(version, 0, 1);
    layout->addWidget(about, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    about->setMinimumWidth(about->fontMetrics().averageCharWidth() * 50);
}
