// Parameters > Class: the event classes to check the case against, None first, one checked.
// Choosing one is an edit of the case (it can be undone, and the case keeps it in its file);
// the report shows the checks. Each class's status tip names its source. A class that the case
// brought from a file made elsewhere, which the table here does not know, shows checked and
// disabled at the end.
#pragma once

#include <QMenu>

class CaseDocument;
class QAction;
class QActionGroup;

class CClassMenu : public QMenu {
    Q_OBJECT

public:
    CClassMenu(CaseDocument& document, QWidget* parent = nullptr);

    // The action that chooses the class of that id; None for an empty id; null for an id the
    // table does not know.
    QAction* ClassAction(const QString& id) const;
    // The entry of a class that the table does not know.
    QAction* UnknownClassAction() const { return m_unknown; }

private:
    // The classes of the case's table, again: the window may have given it another.
    void Fill();
    // The check mark on the case's class.
    void FollowCase();

    CaseDocument& m_document;
    QActionGroup* m_group;
    QAction* m_unknown = nullptr;
};
