#pragma once

#include "pages/calculators/calculator_state.h"

namespace tallyra {

// The CGPA calculator: the student says how many semesters he completed, enters the SGPA of each, and
// gets the credit-weighted mean with a chart of the entered SGPAs.
class CgpaCalculatorState : public tallyra::CalculatorState {
    Q_OBJECT
    QML_ELEMENT

    // The entered SGPAs of the last calculation, semester → decimal text, for the line chart.
    Q_PROPERTY(QVariantMap chartEntries READ chartEntries NOTIFY resultChanged)

public:
    using CalculatorState::CalculatorState;

    QVariantMap chartEntries() const { return m_chartEntries; }

    void calculate() override;
    // The CGPA of the entered SGPAs; 0 when there is nothing to compute (a semester without an SGPA).
    // Credits that do not read as a number weigh 0.
    Q_INVOKABLE double calculateCGPA() const;

protected:
    QString choiceLabel(int n) const override;
    void showOpeningNotice() override;
    void showRemovedNotice(const QString &row) override;

    QCoro::Task<void> fetchRows() override { return _fetchSemesterCredits(); }

private:
    QCoro::Task<void> _fetchSemesterCredits();

    QVariantMap m_chartEntries;
};

} // namespace tallyra
