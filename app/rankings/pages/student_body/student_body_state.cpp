#include "student_body_state.h"

#include "widgets/filter_widget/figure_reading.h"

namespace tallyra {

namespace {

// A count as sent; a figure that is no whole number keeps the one shown.
void takeCount(const JsonValue &value, int &count)
{
    if (value.isInteger() || (value.isDouble() && value.toDouble() == value.toInteger()))
        count = int(value.toInteger());
}

} // namespace

StudentBodyState::StudentBodyState(QObject *parent) : AnalyticsScreenState(filters::Family::StudentBody, parent) {}

void StudentBodyState::takeAnswer(const JsonValue &answer)
{
    takeCount(answer.value("male_count"), m_maleCount);
    takeCount(answer.value("female_count"), m_femaleCount);
    takeCount(answer.value("total_students"), m_totalStudents);
    const JsonValue malePercentage = answer.value("male_percentage");
    if (malePercentage.isNumber() || malePercentage.isString())
        m_malePercentage = figures::number(malePercentage);
    m_answered = true;
    Q_EMIT figuresChanged();
}

} // namespace tallyra
