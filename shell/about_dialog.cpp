/*
 * Builds the about box once, in its constructor: an icon beside a column of labels, with an OK
 * button below. Its widgets are children of the dialog, which deletes them with itself.
 */
#include "shell/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Fixes the format as plain text, because a QLabel left to itself may take text that looks like
// markup for rich text.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Tethra"));
    auto* icon = new QLabel(this);
    // Twice the style's message box icon: 32 pixels give a side of 64.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this) * 2;
    icon->setPixmap(QApplication::windowIcon().pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    // Tethra's own version first; the older program's version line below it, as it stands (no
    // mnemonic, no markup), named for what it is.
    auto* version = PlainLabel(tr("Tethra %1").arg(QApplication::applicationVersion()), this);
    version->setObjectName(QStringLiteral("tethraVersion"));
    // A changed copy of the label's font, so family and size stay the same.
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    auto* about =
        PlainLabel(tr("A calculator for the control lines of a control-line model aircraft.\n"
                      "Free software under the GNU General Public License, version 3 or later."),
                   this);
    about->setWordWrap(true);
    about->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* origin = PlainLabel(tr("It computes as the older program that it follows:"), this);
    origin->setForegroundRole(QPalette::PlaceholderText);
    auto* olderVersion = PlainLabel(QStringLiteral("Kordax Version 0.09A"), this);
    olderVersion->setObjectName(QStringLiteral("olderVersion"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    // Spans the four label rows, 0 to 3; the buttons take row 4 across both columns.
    layout->addWidget(icon, 0, 0, 4, 1);
    layout->addWidget(version, 0, 1);
    layout->addWidget(about, 1, 1);
    layout->addWidget(origin, 2, 1);
    layout->addWidget(olderVersion, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // Keeps the wrapped text from becoming a narrow column: at 7 pixels a character, at least 350.
    about->setMinimumWidth(about->fontMetrics().averageCharWidth() * 50);
}
