// The desktop program's one case: owns the CTethraDoc and is the shell's only way into it.
// Every command goes through the document's own operations, which move its flags and its
// modified mark; this object tells the window when the case or that mark has changed. Each
// editor's OK that changes the case is one step on its undo stack, and the modified mark
// follows the stack: undoing back to the state last saved clears it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "document/case_file.h"
#include "document/case_inputs.h"
#include "document/event_classes.h"
#include "document/tethra_doc.h"
#include "report/composed_report.h"
#include "shell/file_places.h"

class QUndoStack;

class CaseDocument : public QObject {
    Q_OBJECT

public:
    // Holds the default case, computed.
    explicit CaseDocument(QObject* parent = nullptr);

    // File New. Clears the undo stack.
    void NewCase();
    // File Open and Save (As): all or nothing; a failure's message names the file and why.
    // An open clears the undo stack, a save marks its state as the one saved.
    CaseFileStatus Open(const QString& path);
    CaseFileStatus Save(const QString& path);

    // The editors' OKs; each that changes the case can be undone.
    void ConfirmInputSheet(const CaseInputs& inputs);
    // Timed Laps' OK: the timing and the airspeed found for it.
    void ConfirmTimedLaps(double laps, double seconds, double airspeed);
    void ConfirmUnits(UnitSystem units);
    void ConfirmCaseName(const QString& name);
    // Parameters > Class: the id of the event class to check the case against, empty for none.
    void ConfirmEventClass(const std::string& id);

    // The classes that the report checks a case against: the built-in table until the window
    // gives it the user's table.
    void SetEventClasses(EventClassTable classes);
    const EventClassTable& EventClasses() const { return m_classes; }
    // The case's class; it may be one that EventClasses does not know (from a file made
    // elsewhere).
    const std::string& EventClassId() const { return m_doc.EventClassId(); }

    // Edit Undo and Redo work on this stack.
    QUndoStack* UndoStack() const { return m_undo; }

    // The report as the next drawing shows it: runs the repaint step first, which computes
    // what the editors asked for since the last drawing.
    ComposedReport Report();
    // The case as the next drawing shows it, computed first in the same way: what the charts,
    // the picture of the flight circle and the solver start from.
    const CTethraDoc& Computed();

    // The inputs as the editors see them, in the units of UnitsInForce.
    const CaseInputs& Inputs() const { return m_doc.Inputs(); }
    UnitSystem UnitsInForce() const { return m_doc.Units(); }
    // The Units dialog's choice, which the next drawing brings into force.
    UnitSystem UnitsChosen() const { return m_doc.UnitsChosen(); }
    QString CaseName() const { return QString::fromStdString(m_doc.CaseName()); }
    // The case file, empty for a case never saved or opened.
    QString PathName() const { return QString::fromStdString(m_doc.GetPathName()); }
    // The file's name, or "Untitled".
    QString DisplayName() const;
    bool IsModified() const { return m_doc.IsModified(); }
    // Whether the case's air is the standard sea-level air of a new window; File New keeps
    // the air of the case before.
    bool HasStandardAir() const;
    // Whether the case file has been replaced or written to since this program last opened or
    // saved it (another program, or a second window on the same file, saved it meanwhile).
    // False without a file, or when the file is gone.
    bool FileChangedSinceOpenedOrSaved() const;

    // The record, for reading only (the tests look at the flags).
    const CTethraDoc& Record() const { return m_doc; }

signals:
    // Anything the report or the window title shows may have changed.
    void changed();
    void modifiedChanged(bool modified);

private:
    // What an undo step brings back: the inputs in the units in force, the units chosen, the
    // event class and, for a change of name only, the name.
    struct CaseState {
        CaseInputs inputs;
        UnitSystem units = UNITS_SI;
        UnitSystem chosen = UNITS_SI;  // the Units dialog's choice
        std::string eventClass;
        std::optional<std::string> name;

        bool operator==(const CaseState&) const = default;
    };
    class CStep;

    // Runs one operation and tells what it changed.
    template <class Operation>
    auto Change(Operation operation);
    CaseState State(bool withName) const;
    // Brings the case to `state` through the editors' operations, as an undo or a redo.
    void Restore(const CaseState& state);
    // An editor's OK: applies it and puts it on the undo stack when it changed the case.
    template <class Operation>
    void Edit(const QString& text, bool withName, Operation operation);
    void FollowUndoStack();

    CTethraDoc m_doc;
    EventClassTable m_classes = BuiltInEventClasses();
    QUndoStack* m_undo;
    // The case file as it was when this program last opened or saved it.
    FileStamp m_fileStamp;
};
