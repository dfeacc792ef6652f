#include "shell/case_document.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>
#include <cmath>

#include "base/units.h"
#include "report/compose_report.h"
#include "shell/qt_text.h"

namespace {

// The name of the step that an input sheet's OK (or Solve's) makes: the input's label when it
// changed one input alone.
QString SheetStepText(const CaseInputs& before, const CaseInputs& after) {
    const InputInfo* changed = nullptr;
    for (const InputInfo& input : CASE_INPUTS) {
        if (!SameTypedValue(input.Get(before), input.Get(after))) {
            if (changed != nullptr) {
                return QObject::tr("Input Parameters");
            }
            changed = &input;
        }
    }
    return changed != nullptr ? Utf8(changed->label) : QObject::tr("Input Parameters");
}

// The air of a new case in a new window: what File New keeps unless the case before had
// other air.
const CaseInputs& FreshInputs() {
    static const CaseInputs inputs = CTethraDoc().Inputs();
    return inputs;
}

}  // namespace

// One editor's OK on the undo stack: the case before and after it.
class CaseDocument::CStep : public QUndoCommand {
public:
    CStep(CaseDocument& document, const QString& text, CaseState before, CaseState after)
        : QUndoCommand(text),
          m_document(document),
          m_before(std::move(before)),
          m_after(std::move(after)) {}

    void undo() override { m_document.Restore(m_before); }
    void redo() override {
        // The stack redoes a step as it is pushed; the editor has made it already.
        if (m_pushed) {
            m_document.Restore(m_after);
        }
        m_pushed = true;
    }

private:
    CaseDocument& m_document;
    CaseState m_before;
    CaseState m_after;
    bool m_pushed = false;
};

CaseDocument::CaseDocument(QObject* parent) : QObject(parent), m_undo(new QUndoStack(this)) {
    connect(m_undo, &QUndoStack::indexChanged, this, &CaseDocument::FollowUndoStack);
    connect(m_undo, &QUndoStack::cleanChanged, this, &CaseDocument::FollowUndoStack);
}

template <class Operation>
auto CaseDocument::Change(Operation operation) {
    const bool wasModified = m_doc.IsModified();
    auto result = operation();
    emit changed();
    if (m_doc.IsModified() != wasModified) {
        emit modifiedChanged(m_doc.IsModified());
    }
    return result;
}

void CaseDocument::FollowUndoStack() {
    const bool modified = !m_undo->isClean();
    if (m_doc.IsModified() != modified) {
        m_doc.SetModifiedFlag(modified);
        emit modifiedChanged(modified);
    }
}

CaseDocument::CaseState CaseDocument::State(bool withName) const {
    CaseState state{m_doc.Inputs(), m_doc.Units(), m_doc.UnitsChosen(), m_doc.EventClassId(),
                    std::nullopt};
    if (withName) {
        state.name = m_doc.CaseName();
    }
    return state;
}

void CaseDocument::Restore(const CaseState& state) {
    const bool wasModified = m_doc.IsModified();
    // The inputs are in the units that were in force: a unit switch still waiting for a
    // drawing is made first, and the case is brought back to those units.
    m_doc.UpdateForDrawing();
    if (m_doc.Units() != state.units) {
        m_doc.ConfirmUnits(state.units);
        m_doc.UpdateForDrawing();
    }
    if (m_doc.Inputs() != state.inputs) {
        m_doc.ConfirmInputSheet(state.inputs);
    }
    if (state.name && *state.name != m_doc.CaseName()) {
        m_doc.ConfirmCaseName(*state.name);
    }
    m_doc.ConfirmEventClass(state.eventClass);
    if (state.chosen != m_doc.Units()) {
        m_doc.ConfirmUnits(state.chosen);
    }
    // The stack sets the mark once it has moved (FollowUndoStack).
    m_doc.SetModifiedFlag(wasModified);
    emit changed();
}

template <class Operation>
void CaseDocument::Edit(const QString& text, bool withName, Operation operation) {
    Change([&] {
        const CaseState before = State(withName);
        operation();
        // An OK that changed nothing (the same values, the same units) is no step to undo,
        // though it may ask for a computation.
        if (CaseState after = State(withName); !(after == before)) {
            m_undo->push(new CStep(*this, text, before, std::move(after)));
        }
        return true;
    });
}

void CaseDocument::NewCase() {
    Change([this] {
        const bool made = m_doc.OnNewDocument();
        m_fileStamp = {};
        m_undo->clear();
        return made;
    });
}

CaseFileStatus CaseDocument::Open(const QString& path) {
    return Change([&] {
        CaseFileStatus status = m_doc.OpenCase(path.toStdString());
        if (status.ok) {
            m_fileStamp = StampOf(path);
            m_undo->clear();
        }
        return status;
    });
}

CaseFileStatus CaseDocument::Save(const QString& path) {
    return Change([&] {
        CaseFileStatus status = m_doc.SaveCase(path.toStdString());
        if (status.ok) {
            m_fileStamp = StampOf(path);
            m_undo->setClean();
        }
        return status;
    });
}

void CaseDocument::ConfirmInputSheet(const CaseInputs& inputs) {
    Edit(SheetStepText(m_doc.Inputs(), inputs), false, [&] { m_doc.ConfirmInputSheet(inputs); });
}

void CaseDocument::ConfirmTimedLaps(double laps, double seconds, double airspeed) {
    Edit(tr("Timed Laps"), false, [&] { m_doc.ConfirmTimedLaps(laps, seconds, airspeed); });
}

void CaseDocument::ConfirmUnits(UnitSystem units) {
    Edit(tr("Units"), false, [&] { m_doc.ConfirmUnits(units); });
}

void CaseDocument::ConfirmCaseName(const QString& name) {
    Edit(tr("Case Name"), true, [&] { m_doc.ConfirmCaseName(name.toStdString()); });
}

void CaseDocument::ConfirmEventClass(const std::string& id) {
    Edit(tr("Class"), false, [&] { m_doc.ConfirmEventClass(id); });
}

void CaseDocument::SetEventClasses(EventClassTable classes) {
    m_classes = std::move(classes);
    emit changed();
}

ComposedReport CaseDocument::Report() {
    m_doc.UpdateForDrawing();
    return ComposeReport(m_doc, m_classes);
}

const CTethraDoc& CaseDocument::Computed() {
    m_doc.UpdateForDrawing();
    return m_doc;
}

QString CaseDocument::DisplayName() const {
    const QString path = PathName();
    return path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName();
}

bool CaseDocument::HasStandardAir() const {
    if (m_doc.Units() != UNITS_SI) {
        return false;
    }
    for (const InputInfo& input : CASE_INPUTS) {
        // Within rounding: air brought back from US units may differ in its last bits.
        const double standard = input.Get(FreshInputs());
        if (IsAirInput(input) && std::abs(input.Get(m_doc.Inputs()) - standard) >
                                     1e-9 * std::max(1.0, std::abs(standard))) {
            return false;
        }
    }
    return true;
}

bool CaseDocument::FileChangedSinceOpenedOrSaved() const {
    const FileStamp now = StampOf(PathName());
    return now.exists && m_fileStamp.exists && now != m_fileStamp;
}
