#pragma once

#include "pages/calculators/calculator_state.h"

namespace tallyra {

// The SGPA calculator: the student picks a semester of his branch, enters a grade point per course, and
// gets the credit-weighted mean.
class SgpaCalculatorState : public tallyra::CalculatorState {
    Q_OBJECT
    QML_ELEMENT

public:
    using CalculatorState::CalculatorState;

    void calculate() override;
    // The SGPA of the entered grade points; 0 when there is nothing to compute (a course without a grade).
    // Throws std::runtime_error when a course's credits are not a number.
    Q_INVOKABLE double calculateSGPA() const;

protected:
    QString choiceLabel(int n) const override;
    void showOpeningNotice() override;
    void showRemovedNotice(const QString &row) override;

    QCoro::Task<void> fetchRows() override { return _fetchSemesterSubjects(); }

private:
    QCoro::Task<void> _fetchSemesterSubjects();
};

} // namespace tallyra
