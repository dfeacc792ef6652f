/*
 * Fills a menu with one checkable entry per event class and keeps the check mark on the class the
 * document holds. Each showing of the menu rebuilds the entries from the document's table, while a
 * change of the document only moves the mark. A choice runs the other way: the group's signal
 * passes the id stored in the entry to the document.
 */
#include "shell/class_menu.h"

#include <QActionGroup>

#include "shell/case_document.h"
#include "shell/qt_text.h"

namespace {

// A class's name as a menu shows it: an '&' of the name is no mnemonic.
QString EntryText(const EventClass& c) {
    QString name = Utf8(c.name);
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    // Both markers are filled in one call, so a "%2" inside a name stays as it is.
    return QStringLiteral("%1 (%2)").arg(name, Utf8(c.id));
}

}  // namespace

CClassMenu::CClassMenu(CaseDocument& document, QWidget* parent)
    : QMenu(tr("C&lass"), parent), m_document(document), m_group(new QActionGroup(this)) {
    m_group->setExclusive(true);
    Fill();
    // `triggered` answers a choice but not setChecked, so the mark that FollowCase sets never
    // comes back here as an edit.
    connect(m_group, &QActionGroup::triggered, this, [this](QAction* action) {
        if (action != m_unknown) {
            m_document.ConfirmEventClass(action->data().toString().toStdString());
        }
    });
    connect(&m_document, &CaseDocument::changed, this, &CClassMenu::FollowCase);
    connect(this, &QMenu::aboutToShow, this, &CClassMenu::Fill);
}

// The unknown entry carries an empty id like None's, so it is passed over and an empty id finds
// None.
QAction* CClassMenu::ClassAction(const QString& id) const {
    for (QAction* action : m_group->actions()) {
        if (action != m_unknown && action->data().toString() == id) {
            return action;
        }
    }
    return nullptr;
}

void CClassMenu::Fill() {
    // The menu owns its entries: clearing it deletes them, and so takes them from the group.
    clear();
    const auto add = [this](const QString& text, const QString& id, const QString& tip) {
        QAction* action = addAction(text);
        action->setCheckable(true);
        action->setData(id);
        action->setStatusTip(tip);
        m_group->addAction(action);
        return action;
    };
    add(tr("&None"), QString(), tr("Check the case against no event class"));
    addSeparator();
    for (const EventClass& c : m_document.EventClasses().classes) {
        add(EntryText(c), Utf8(c.id),
            tr("Line rules from %1").arg(Utf8(SourceWithYear(c))) +
                (c.origin.empty() ? QString() : tr(" (in %1)").arg(Utf8(c.origin))));
    }
    // Made anew on each fill, since clear() has deleted the last one; FollowCase uses it and so
    // must come after.
    m_unknown = add(QString(), QString(), QString());
    m_unknown->setEnabled(false);
    FollowCase();
}

void CClassMenu::FollowCase() {
    const QString id = Utf8(m_document.EventClassId());
    QAction* chosen = ClassAction(id);
    m_unknown->setVisible(chosen == nullptr);
    if (chosen == nullptr) {
        m_unknown->setText(tr("%1 (not among the classes known here)").arg(id));
        chosen = m_unknown;
    }
    // The group is exclusive: checking this entry unchecks the one before.
    chosen->setChecked(true);
}
