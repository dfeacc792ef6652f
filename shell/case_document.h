// The desktop program's one case: owns the CTethraDoc and is the shell's only way into it.
// Every command goes through the document's own operations, which move its flags and its
// modified mark; this object tells the window when the case or that mark has changed.
#pragma once

#include <QObject>
#include <QString>

#include "document/case_file.h"
#include "document/case_inputs.h"
#include "document/tethra_doc.h"
#include "report/composed_report.h"

class CaseDocument : public QObject {
    Q_OBJECT

public:
    // Holds the default case, computed.
    explicit CaseDocument(QObject* parent = nullptr);

    // File New.
    void NewCase();
    // File Open and Save (As): all or nothing; a failure's message names the file and why.
    CaseFileStatus Open(const QString& path);
    CaseFileStatus Save(const QString& path);

    // The editors' OKs.
    void ConfirmInputSheet(const CaseInputs& inputs);
    void ConfirmUnits(UnitSystem units);
    void ConfirmCaseName(const QString& name);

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

    // The record, for reading only (the tests look at the flags).
    const CTethraDoc& Record() const { return m_doc; }

signals:
    // Anything the report or the window title shows may have changed.
    void changed();
    void modifiedChanged(bool modified);

private:
    // Runs one operation and tells what it changed.
    template <class Operation>
    auto Change(Operation operation);

    CTethraDoc m_doc;
};
