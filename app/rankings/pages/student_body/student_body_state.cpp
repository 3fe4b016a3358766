#include "student_body_state.h"

#include "widgets/filter_widget/figure_reading.h"

namespace tallyra {

StudentBodyState::StudentBodyState(QObject *parent) : AnalyticsScreenState(filters::Family::StudentBody, parent) {}

bool StudentBodyState::readable(const JsonValue &answer) const
{
    return figures::readCount(answer.value("male_count")) && figures::readCount(answer.value("female_count"))
           && figures::readCount(answer.value("total_students"))
           && figures::readNumber(answer.value("male_percentage"));
}

void StudentBodyState::takeAnswer(const JsonValue &answer)
{
    m_maleCount = int(*figures::readCount(answer.value("male_count")));
    m_femaleCount = int(*figures::readCount(answer.value("female_count")));
    m_totalStudents = int(*figures::readCount(answer.value("total_students")));
    m_malePercentage = *figures::readNumber(answer.value("male_percentage"));
    Q_EMIT figuresChanged();
}

} // namespace tallyra
