// The one case: its inputs in display units, its name and time stamp, the line model that
// computes it with its own integrator, the results, and the flags through which the editors
// ask for a recalculation. Front ends change it only through the operations below, which
// move the flags and the modified mark as the desktop program's editors do, and read it
// through the const accessors; what a computed case shows beyond its record (the air, the
// line, the notes) they read through its view, CCaseView.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/case_file.h"
#include "document/case_inputs.h"
#include "document/document.h"
#include "model/line_model.h"
#include "model/line_results.h"
#include "model/quadrature.h"

// An air input of the case file last opened, as the file holds it and as the line model took
// it (clamped, perhaps), in the unit system of the open.
struct OpenedAirInput {
    InputId id;
    double inFile;
    double used;
    UnitSystem units;
};

// Where a document's time stamps come from.
using DocumentClock = std::function<std::time_t()>;

class CTethraDoc : public CDocument {
public:
    // A document is a case from the start: the new case, computed, in the standard sea-level
    // air, stamped with `clock` (the system's by default).
    CTethraDoc();
    explicit CTethraDoc(DocumentClock clock);
    CTethraDoc(const CTethraDoc&) = delete;
    CTethraDoc& operator=(const CTethraDoc&) = delete;

    // File New: back to the new case, computed at once. The air carries over from the case
    // before.
    bool OnNewDocument() override;

    // The input sheet's OK: the values as typed, in the units in force. Nothing is computed
    // until the repaint. A timing at the field kept from before (the timed laps) is dropped
    // when the values change the airspeed, the wind or the flight circle.
    void ConfirmInputSheet(const CaseInputs& inputs);
    // Timed Laps' OK: `laps` laps in `seconds`, and the airspeed found for them (analysis's
    // SolveTimedLaps), as the input sheet's OK would set it; the block below the report's rule
    // shows the timing while it stands.
    void ConfirmTimedLaps(double laps, double seconds, double airspeed);
    // The Units dialog's OK. The switch happens at the repaint.
    void ConfirmUnits(UnitSystem units);
    // The case-name dialog's OK.
    void ConfirmCaseName(const std::string& name);
    // The class dialog's OK: the id of the event class the case is checked against, or empty
    // for none. Nothing is computed: the checks read the case as it stands.
    void ConfirmEventClass(const std::string& id);
    // The repaint: recalculates when an edit asks for it, as the view does before it draws.
    // When both the inputs and the units wait, the inputs are computed first and then
    // switched, so that the values typed in the sheet are kept. True when it recalculated.
    bool UpdateForDrawing();

    // File Open: reads the case file at `path` into this document and computes the case, in
    // the air stored with it and, when the file says so, in its own unit system with its own
    // airspeed and windspeed. All or nothing: after a failure the document is as it was.
    CaseFileStatus OpenCase(const std::string& path);
    // The same for the bytes of a file already read; `path` names them.
    CaseFileStatus OpenCase(std::span<const std::uint8_t> bytes, const std::string& path);
    // Open's refusal of a file of `size` bytes, too large to be a case, before any is read: for
    // a front end that has a file's size before its bytes (the page). Nothing when it may be.
    static std::optional<CaseFileStatus> RefuseTooLarge(std::uintmax_t size,
                                                        const std::string& path);
    // File Save: writes the record as it stands, with its unit system, airspeed and windspeed.
    // The file at `path` is replaced only by a complete new one; without `replaceExisting` a
    // file that is there is kept, and the status says that it exists.
    CaseFileStatus SaveCase(const std::string& path, bool replaceExisting = true);
    // The same for a front end that puts the file in place itself (a page's download): the
    // bytes of the record as SaveCase writes them; the modified mark is cleared once they are
    // made.
    CaseFileBytes SaveCaseBytes();
    // The record's fields as a case file holds them.
    CaseFileRecord ToCaseFile() const;

    // The air of the case file last opened. The open reads the air back as the model took it,
    // so the record alone cannot tell that the file's air was clamped. An input is forgotten
    // when the sheet changes it, and all of them when another case comes.
    const std::vector<OpenedAirInput>& OpenedAir() const { return m_openedAir; }

    // The integrator of this case, with its tolerances and the limits of the last computation.
    const CQuadrature& Quadrature() const { return m_quadrature; }

    // Where later time stamps come from.
    void SetClock(DocumentClock clock) { m_clock = std::move(clock); }

    // The record, read only.
    // The unit system in force: that of the inputs and the results.
    UnitSystem Units() const { return m_nUnits; }
    // The Units dialog's last choice, which the next repaint brings into force.
    UnitSystem UnitsChosen() const { return m_bSIUnits ? UNITS_SI : UNITS_US; }
    const CaseInputs& Inputs() const { return m_inputs; }
    const LineResults& Results() const { return m_results; }
    const std::string& CaseName() const { return m_strCaseName; }
    // The event class of the case, empty for none. The id may be one that the table in use
    // does not know (a club's class, in a file from elsewhere).
    const std::string& EventClassId() const { return m_strEventClass; }
    // The time of the last computation, seconds since 1970-01-01 00:00:00 UTC; its format and
    // its text as the report shows it.
    std::uint32_t Time() const { return m_time; }
    const std::string& DateFormat() const { return m_strDateFormat; }
    const std::string& DateTime() const { return m_strDateTime; }
    // Whether an edit waits for the repaint to compute it.
    bool InputsChanged() const { return m_bInputsChanged; }
    bool UnitsChanged() const { return m_bUnitsChanged; }

private:
    // The view reads what the line model computed; an evaluator starts from a copy of the
    // model; the tests' seam (tests/support/doc_access.h) reads it and makes states that no
    // edit makes.
    friend class CCaseView;
    friend class CCaseEvaluator;
    friend struct CTethraDocTestAccess;

    void NewCase();
    void StampTime();
    // Brings the results (and after a unit change, the inputs) in step with the record: the
    // unit switch when one waits, else the push and compute.
    void Recalculate();
    void SwitchUnits();
    void PushAndCompute();
    void ApplyCaseFile(const CaseFileRecord& record);

    UnitSystem m_nUnits = UNITS_SI;
    CLineModel m_lineModel;
    std::string m_strDateFormat;
    std::string m_strDateTime;
    std::uint32_t m_time = 0;
    LineResults m_results;
    bool m_bUnitsChanged = false;
    bool m_bInputsChanged = false;
    bool m_bSIUnits = true;
    CaseInputs m_inputs;
    std::string m_strCaseName;
    std::string m_strEventClass;

    // The integrator of every computation of this case.
    CQuadrature m_quadrature;
    std::vector<OpenedAirInput> m_openedAir;
    // The last time formatted and its text, since recalculations come in bursts.
    std::uint32_t m_stampedTime = 0;
    std::string m_stampedText;
    DocumentClock m_clock;
};
