// Parameters > Timed Laps: the laps timed at the field and their time, made into the airspeed at
// which they take that time in the case's wind (analysis's SolveTimedLaps, the one entry of a
// timing). It returns the timing with the airspeed and never touches the document; a time that
// no airspeed gives is told with the solve's explanation, and the dialog stays open for another.
#pragma once

#include <QDialog>
#include <optional>

class CInputPage;
class CTethraDoc;

struct TimedAirspeed {
    double laps;
    double seconds;
    double airspeed;  // in the units of the case
};

class CTimedLapsDialog : public QDialog {
    Q_OBJECT

public:
    // `computed` is the case as the next drawing shows it; it must outlive the dialog.
    CTimedLapsDialog(const CTethraDoc& computed, QWidget* parent = nullptr);

    // Runs the dialog: the timing and its airspeed on OK, nothing on Cancel.
    static std::optional<TimedAirspeed> Ask(QWidget* parent, const CTethraDoc& computed);

    CInputPage* Page() const { return m_page; }
    const std::optional<TimedAirspeed>& Timed() const { return m_timed; }

    void accept() override;

private:
    const CTethraDoc& m_case;
    CInputPage* m_page;
    std::optional<TimedAirspeed> m_timed;
};
