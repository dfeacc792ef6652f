#include "shell/notes_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

#include "shell/case_document.h"
#include "shell/qt_text.h"

CNotesBanner::CNotesBanner(CaseDocument& document, QWidget* parent)
    : QFrame(parent), m_document(document), m_text(new QLabel(this)) {
    setObjectName(QStringLiteral("notesBanner"));
    // The report's red on a pale ground, in a dark theme as in a light one: the report is a
    // white page in both.
    setStyleSheet(
        QStringLiteral("#notesBanner { background: #fdecea; border: 1px solid #d93025; }"
                       "#notesBanner QLabel { color: #a50e0e; background: transparent; }"));
    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addWidget(m_text, 1);
    hide();
    Update();
    // Once the edit is in: several changes in a row are one update.
    connect(&m_document, &CaseDocument::changed, this, [this] {
        if (!m_updatePending) {
            m_updatePending = true;
            QTimer::singleShot(0, this, &CNotesBanner::Update);
        }
    });
}

QString CNotesBanner::Text() const {
    return isHidden() ? QString() : m_text->text();
}

void CNotesBanner::Update() {
    m_updatePending = false;
    QStringList notes;
    for (const std::string& note : m_document.Report().notes) {
        notes.append(Utf8(note));
    }
    m_text->setText(notes.join(QLatin1Char('\n')));
    setVisible(!notes.isEmpty());
}
