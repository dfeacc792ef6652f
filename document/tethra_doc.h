// The one case: its inputs in display units, its name and time stamp, the line model that
// computes it, the results, and the flags through which the editors ask for a recalculation.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "document/case_file.h"
#include "document/document.h"
#include "model/line_model.h"
#include "model/line_results.h"
#include "model/quadrature.h"

class CTethraDoc : public CDocument {
public:
    CTethraDoc();
    ~CTethraDoc() override;
    CTethraDoc(const CTethraDoc&) = delete;
    CTethraDoc& operator=(const CTethraDoc&) = delete;

    // Sets the default case and computes it at once. The air carries over from the case
    // before (the standard sea-level air in a fresh document).
    bool OnNewDocument() override;
    // Brings the results (and after a unit change, the inputs) in step with the record.
    void Recalculate();

    // File Open: reads the case file at `path` into this document and computes the case, in
    // the air stored with it and, when the file says so, in its own unit system with its own
    // airspeed and windspeed. All or nothing: after a failure the document is as it was. A
    // document that has never held a case first gets the new case.
    CaseFileStatus OpenCase(const std::string& path);
    // The same for the bytes of a file already read; `path` names them.
    CaseFileStatus OpenCase(std::span<const std::uint8_t> bytes, const std::string& path);
    // File Save: writes the record as it stands, with its unit system, airspeed and windspeed.
    // The file at `path` is replaced only by a complete new one; without `replaceExisting` a
    // file that is there is kept, and the status says that it exists.
    CaseFileStatus SaveCase(const std::string& path, bool replaceExisting = true);
    // The record's fields as a case file holds them.
    CaseFileRecord ToCaseFile() const;

    // Where the time stamps come from; tests put a fixed clock here.
    void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

    std::int32_t m_nUnits = 0;
    CLineModel m_lineModel;
    std::string m_strDateFormat;
    std::string m_strDateTime;
    std::uint32_t m_time = 0;  // seconds since 1970-01-01 00:00:00 UTC
    LineResults m_results;
    bool m_bUnitsChanged = false;
    bool m_bInputsChanged = false;
    bool m_bSIUnits = true;
    std::int32_t m_nLines = 0;
    double m_dAirspeed = 0.0;
    double m_dWindspeed = 0.0;
    double m_dCoverLength = 0.0;
    double m_dWeight = 0.0;
    double m_dHandleRadius = 0.0;
    double m_dLineLength = 0.0;
    double m_dLineDiameter = 0.0;
    double m_dHandleAngle = 0.0;
    double m_dRelHumidity = 0.0;
    double m_dPressure = 0.0;
    double m_dTemperature = 0.0;
    std::string m_strCaseName;

protected:
    // The building blocks that every computation of the case shares.
    void PushInputs(double windspeed);
    void PushAir();
    void ReadAirBack();
    // After a push: computes the case over the exposed line, refreshes the air and reads it back
    // (the new case and the opened case end so).
    void ComputeAndReadAirBack();
    void StampTime();

private:
    void ApplyCaseFile(const CaseFileRecord& record);

    std::unique_ptr<CQuadrature> m_quadrature;
    // The last time formatted and its text, since recalculations come in bursts.
    std::uint32_t m_stampedTime = 0;
    std::string m_stampedText;
    std::function<std::time_t()> m_clock;
};
